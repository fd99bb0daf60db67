# What `cmake --install` (make install, the Debian package) puts where, under
# the install prefix:
#
#   bin/jellyrun                                  the program
#   share/jellyrun/fonts/DejaVuSans-Bold.ttf      a link to the system's font (the
#                                                 program finds share/jellyrun from
#                                                 its own path; the font package
#                                                 owns the file)
#   share/applications/com.jellyrun.game.desktop  the application menu's entry
#   share/metainfo/com.jellyrun.game.metainfo.xml the software centre's entry
#   share/icons/hicolor/SIZExSIZE/apps/com.jellyrun.game.png   48, 128, 256, 512
#   share/man/man6/jellyrun.6.gz                  the manual, made from the flag table
#   share/doc/jellyrun/                           README.md, CHANGELOG.md
#
# The materials and the rest of the game's data are compiled into the program.
include(GNUInstallDirs)

set(JR_APP_ID com.jellyrun.game)
set(JR_SYSTEM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "The font the installed program reads, through a link in share/jellyrun/fonts")
set(JR_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(JR_STAGE_DIR ${CMAKE_BINARY_DIR}/install-files)

# The release's date comes from its entry in CHANGELOG.md, so a new version
# number cannot ship without one.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md JR_RELEASE_LINE
     REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT JR_RELEASE_LINE MATCHES "([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md has no entry '## [${PROJECT_VERSION}] - YYYY-MM-DD' for the project's version")
endif()
set(JR_RELEASE_DATE ${CMAKE_MATCH_1})
configure_file(${JR_PACKAGING_DIR}/${JR_APP_ID}.metainfo.xml.in ${JR_STAGE_DIR}/${JR_APP_ID}.metainfo.xml @ONLY)

file(MAKE_DIRECTORY ${JR_STAGE_DIR}/fonts)
file(CREATE_LINK ${JR_SYSTEM_FONT} ${JR_STAGE_DIR}/fonts/DejaVuSans-Bold.ttf SYMBOLIC)

install(TARGETS jellyrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${JR_STAGE_DIR}/fonts/DejaVuSans-Bold.ttf DESTINATION ${CMAKE_INSTALL_DATADIR}/jellyrun/fonts)
install(FILES ${JR_PACKAGING_DIR}/${JR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${JR_STAGE_DIR}/${JR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The app icon at the sizes the hicolor theme keeps, drawn at build time.
set(JR_ICON_FILES)
foreach(size 48 128 256 512)
  set(png ${JR_STAGE_DIR}/icons/${size}/${JR_APP_ID}.png)
  jr_draw_app_icon(${size} ${png})
  list(APPEND JR_ICON_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(jr_icon_files ALL DEPENDS ${JR_ICON_FILES})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jellyrun)

# The manual, written by a small program from the flag table behind --help.
add_executable(jr_man_page tools/man_page.cpp)
target_link_libraries(jr_man_page PRIVATE jr_app)
set(JR_MAN_PAGE ${JR_STAGE_DIR}/jellyrun.6.gz)
add_custom_command(
  OUTPUT ${JR_MAN_PAGE}
  COMMAND jr_man_page ${PROJECT_VERSION} ${JR_RELEASE_DATE} ${JR_STAGE_DIR}/jellyrun.6
  COMMAND gzip -n -9 -f ${JR_STAGE_DIR}/jellyrun.6
  DEPENDS jr_man_page
  COMMENT "Manual page jellyrun(6)"
  VERBATIM)
add_custom_target(jr_man_page_file ALL DEPENDS ${JR_MAN_PAGE})
install(FILES ${JR_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(JR_TESTS)
  add_test(NAME install_prefix COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_program.sh ${CMAKE_BINARY_DIR})
  # 77: a tool it calls is missing (tests/skip.bash)
  set_tests_properties(install_prefix PROPERTIES SKIP_RETURN_CODE 77)
  # How a fresh machine gets the build's own packages.
  add_test(NAME install_deps_lock COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/install_deps_lock.sh)
endif()
