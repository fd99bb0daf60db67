# The game's app icon as PNG files, drawn at build time by the game's own code
# (src/content/app_icon.cpp) through a small program:
#   jr_icon_png SIZE OUT.png
# jr_draw_app_icon(SIZE OUT) adds the rule that writes OUT; the install rules
# use it for the desktop's icons, the page for its manifest's. In the browser
# build the program is built by emscripten and runs under node with the real
# file system (node is named here: the toolchain's emulator line passes node a
# flag that current versions refuse).
add_executable(jr_icon_png tools/icon_png.cpp)
target_link_libraries(jr_icon_png PRIVATE jr_content)
if(EMSCRIPTEN)
  target_link_options(jr_icon_png PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
  find_program(JR_NODE node REQUIRED)
  set(JR_ICON_PNG ${JR_NODE} $<TARGET_FILE:jr_icon_png>)
else()
  set(JR_ICON_PNG jr_icon_png)
endif()

function(jr_draw_app_icon size out)
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${JR_ICON_PNG} ${size} ${out}
    DEPENDS jr_icon_png
    COMMENT "App icon, ${size} px"
    VERBATIM)
endfunction()
