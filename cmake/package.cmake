# The Debian package (make package, or cpack -G DEB in a build tree):
# jellyrun_<version>_<arch>.deb with what cmake/install.cmake installs under
# /usr, and the Debian copyright file and changelog in its doc folder.
# dpkg-shlibdeps works out the libraries' packages from the program; the font
# is a dependency, its file is the font package's. tests/install/ lints it.
#
# A real release names the person or team who answers for it:
#   cmake -B build -DJR_PACKAGE_MAINTAINER="Name <address>"
# The default names the project at an address that reaches no one
# (.invalid is reserved for that).
set(JR_DEFAULT_MAINTAINER "Jelly Run developers <maintainers@jellyrun.invalid>")
set(JR_PACKAGE_MAINTAINER ${JR_DEFAULT_MAINTAINER} CACHE STRING "The Maintainer field of the Debian package")
# A build tree made before kept the earlier default, a localhost address lintian refuses.
if(JR_PACKAGE_MAINTAINER STREQUAL "Jelly Run developers <jellyrun@localhost>")
  set_property(CACHE JR_PACKAGE_MAINTAINER PROPERTY VALUE ${JR_DEFAULT_MAINTAINER})
endif()

# The Debian changelog of a native package: one entry for this version, at
# the date of its CHANGELOG.md entry, pointing there for the changes.
execute_process(COMMAND date -u -R -d "${JR_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE JR_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# (file(CONFIGURE) writes only when the text changes, so a configure does not rebuild it.)
file(CONFIGURE OUTPUT ${JR_STAGE_DIR}/changelog @ONLY CONTENT
"jellyrun (@PROJECT_VERSION@) unstable; urgency=medium

  * Jelly Run @PROJECT_VERSION@; its changes are in
    /usr/share/doc/jellyrun/CHANGELOG.md.

 -- @JR_PACKAGE_MAINTAINER@  @JR_RELEASE_DATE_RFC2822@
")
set(JR_DEBIAN_CHANGELOG ${JR_STAGE_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${JR_DEBIAN_CHANGELOG}
  COMMAND gzip -n -9 -c ${JR_STAGE_DIR}/changelog > ${JR_DEBIAN_CHANGELOG}
  DEPENDS ${JR_STAGE_DIR}/changelog
  COMMENT "Debian changelog")
add_custom_target(jr_debian_changelog ALL DEPENDS ${JR_DEBIAN_CHANGELOG})
install(FILES ${JR_PACKAGING_DIR}/copyright ${JR_DEBIAN_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jellyrun)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jellyrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Jelly Run developers")
set(CPACK_PACKAGE_CONTACT ${JR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner: fit a jelly of cubes through the walls of an endless track")
set(CPACK_PACKAGE_DESCRIPTION "A jelly made of small cubes rides an endless, curving, gently
descending track. Rows of jelly walls stand across its three lanes, each
wall with a gap in the shape of a cube figure. Change lane and turn the
jelly's figure so that it fits the gap of the wall in its lane. Thirty
levels, later ones with growing coin targets, and an endless mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them (rwxr-xr-x), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${JR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_games_dir.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)

include(CPack)

if(JR_TESTS)
  add_test(NAME debian_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/debian_package.sh ${CMAKE_BINARY_DIR})
  # 77: a tool it calls is missing (tests/skip.bash)
  set_tests_properties(debian_package PROPERTIES SKIP_RETURN_CODE 77)
endif()
