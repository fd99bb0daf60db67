# Writes the version files (see version.cmake). Arguments: VERSION, SOURCE_DIR, CPP, TXT.
set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" rev-parse --short=8 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND commit)
    set(text "${text}+g${commit}")
    execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND changes)
      set(text "${text}.dirty")
    endif()
  endif()
endif()

function(write_if_changed path content)
  file(WRITE "${path}.tmp" "${content}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()

write_if_changed("${CPP}" "// Generated at build time from the project's version; do not edit.
#include \"platform/scene_manager.h\"

namespace engine {
const char* Application::version() { return \"${text}\"; }
}  // namespace engine
")
write_if_changed("${TXT}" "${text}\n")
