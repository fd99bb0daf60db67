# The program's version: the project's VERSION, with the commit appended when
# the sources are a git checkout ("1.0.0+g1a2b3c4d", ".dirty" with uncommitted
# changes). It is worked out at every build, not at configure time, so a new
# commit shows without configuring again; the files are rewritten only when
# the text changes, so an unchanged version rebuilds nothing.
#
#   generated/version.cpp   engine::Application::version()
#   generated/version.txt   the same text, for the page and the packaging
set(JR_VERSION_CPP ${CMAKE_BINARY_DIR}/generated/version.cpp)
set(JR_VERSION_TXT ${CMAKE_BINARY_DIR}/generated/version.txt)
add_custom_target(jr_version_files
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DCPP=${JR_VERSION_CPP} -DTXT=${JR_VERSION_TXT}
          -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  BYPRODUCTS ${JR_VERSION_CPP} ${JR_VERSION_TXT}
  COMMENT "Version of this build"
  VERBATIM)
