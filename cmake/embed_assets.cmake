# Turns the files under assets/ into C++ string constants, so the program finds
# its data without looking on disk (natively and in the browser alike).
file(GLOB files RELATIVE ${SRC} ${SRC}/*.json)
list(SORT files)
set(body "// Generated from assets/; do not edit.\n#include <string_view>\n#include <utility>\n#include <vector>\nnamespace jelly {\nconst std::vector<std::pair<std::string_view, std::string_view>>& embeddedAssets() {\n  static const std::vector<std::pair<std::string_view, std::string_view>> assets = {\n")
foreach(f ${files})
  file(READ ${SRC}/${f} content)
  set(body "${body}    {\"${f}\", R\"JRASSET(${content})JRASSET\"},\n")
endforeach()
set(body "${body}  };\n  return assets;\n}\n}  // namespace jelly\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
