# The browser build: the page's backends (src/platform/web), the link flags
# and the files the page serves: index.html, jellyrun.js and jellyrun.wasm
# (the texts' glyphs drawn into it at build time, cmake/interface_atlas.cmake:
# no font file), the service worker and the manifest.
# Everything comes from Debian's emscripten: no ports (they would download).
file(GLOB JR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
add_library(jr_web STATIC ${JR_WEB_SOURCES})
target_link_libraries(jr_web PUBLIC jr_platform)
target_link_libraries(jr_app PUBLIC jr_web)

set(JR_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the page and its files are written")

set_target_properties(jellyrun PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${JR_WEB_OUTPUT_DIR}
  # emscripten's JavaScript optimizer finds its parser (acorn) through NODE_PATH.
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(jellyrun PRIVATE
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free,_jr_state_json,_jr_set_reduced_motion")

# The page's own files, stamped with the version and this build's id after
# every link (cmake/web_page.cmake); cheap, and files that did not change are
# left alone.
set(JR_WEB_PAGE_FILES index.html sw.js manifest.webmanifest)
list(TRANSFORM JR_WEB_PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE JR_WEB_PAGE_TEMPLATES)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/web -DOUT=${JR_WEB_OUTPUT_DIR}
          -DVERSION=${PROJECT_VERSION} -DVERSION_FILE=${JR_VERSION_TXT}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  SOURCES ${JR_WEB_PAGE_TEMPLATES}
  COMMENT "Stamping the page with the version")
add_dependencies(web_page jellyrun jr_version_files)

# The bare page web/measure.mjs sets beside the game's (bench/web_bare_cubes.cpp):
# `make web-bare` builds it into build-web-tree/bare/, never into the page.
add_executable(web_bare_cubes EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web_bare_cubes.cpp)
target_link_libraries(web_bare_cubes PRIVATE jr_app)
set_target_properties(web_bare_cubes PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(web_bare_cubes PRIVATE
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
configure_file(${CMAKE_SOURCE_DIR}/web/bare.html ${CMAKE_BINARY_DIR}/bare/index.html COPYONLY)
