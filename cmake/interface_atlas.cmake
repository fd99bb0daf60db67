# The interface atlas (the game's icons and the glyphs of its font) drawn at
# build time by the renderer's own code (tools/interface_atlas.cpp) into a
# generated source, generated/prebuilt_atlas.cpp, which the program links:
# the renderer then opens without drawing it. In the browser build the tool
# is built by emscripten and runs under node with the real file system, as
# the app icon's does (cmake/app_icon.cmake).
set(JR_INTERFACE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "The font whose glyphs the build draws into the interface atlas")

add_executable(jr_interface_atlas tools/interface_atlas.cpp)
target_link_libraries(jr_interface_atlas PRIVATE jr_content jr_gles)
if(EMSCRIPTEN)
  target_link_options(jr_interface_atlas PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)
  find_program(JR_NODE node REQUIRED)
  set(JR_INTERFACE_ATLAS_TOOL ${JR_NODE} $<TARGET_FILE:jr_interface_atlas>)
else()
  set(JR_INTERFACE_ATLAS_TOOL $<TARGET_FILE:jr_interface_atlas>)
endif()

set(JR_PREBUILT_ATLAS_CPP ${CMAKE_BINARY_DIR}/generated/prebuilt_atlas.cpp)
if(EXISTS ${JR_INTERFACE_FONT})
  set(JR_ATLAS_FONT_ARG ${JR_INTERFACE_FONT})
  set(JR_ATLAS_FONT_DEPENDS ${JR_INTERFACE_FONT})
elseif(EMSCRIPTEN)
  # The page carries no font file: its texts are the atlas's glyphs.
  message(FATAL_ERROR "${JR_INTERFACE_FONT} is missing: run tools/install-deps.sh web")
else()
  message(STATUS "${JR_INTERFACE_FONT} is missing: the program draws its interface atlas as it starts")
  set(JR_ATLAS_FONT_ARG --none)
  set(JR_ATLAS_FONT_DEPENDS)
endif()
add_custom_command(
  OUTPUT ${JR_PREBUILT_ATLAS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${JR_INTERFACE_ATLAS_TOOL} ${JR_ATLAS_FONT_ARG} ${JR_PREBUILT_ATLAS_CPP}
  DEPENDS jr_interface_atlas ${JR_ATLAS_FONT_DEPENDS}
  COMMENT "Drawing the interface atlas"
  VERBATIM)
add_library(jr_prebuilt_atlas STATIC ${JR_PREBUILT_ATLAS_CPP})
target_include_directories(jr_prebuilt_atlas PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(jr_app PUBLIC jr_prebuilt_atlas)
