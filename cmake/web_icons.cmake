# The page's manifest icons, 192 and 512 px, drawn by the game's own icon code
# (cmake/app_icon.cmake) into the page's folder before the page is stamped.
set(JR_WEB_ICONS "")
foreach(size 192 512)
  jr_draw_app_icon(${size} ${JR_WEB_OUTPUT_DIR}/icon-${size}.png)
  list(APPEND JR_WEB_ICONS ${JR_WEB_OUTPUT_DIR}/icon-${size}.png)
endforeach()
add_custom_target(web_icons DEPENDS ${JR_WEB_ICONS})
add_dependencies(web_page web_icons)
