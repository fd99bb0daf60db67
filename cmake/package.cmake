# The Debian package (make package, or cpack -G DEB in a build tree):
# jellyrun_<version>_<arch>.deb with what cmake/install.cmake installs under
# /usr. dpkg-shlibdeps works out the libraries' packages from the program;
# the font is a dependency, its file is the font package's.
set(JR_PACKAGE_MAINTAINER "Jelly Run developers <jellyrun@localhost>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jellyrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Jelly Run developers")
set(CPACK_PACKAGE_CONTACT ${JR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner: fit a jelly of cubes through the walls of an endless track")
set(CPACK_PACKAGE_DESCRIPTION "A jelly made of small cubes rides an endless, curving, gently descending
track. Rows of jelly walls stand across its three lanes, each wall with a gap in the
shape of a cube figure. Change lane and turn the jelly's figure so that it fits the
gap of the wall in its lane. Thirty levels, later ones with growing coin targets,
and an endless mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${JR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)

include(CPack)

if(JR_TESTS)
  add_test(NAME debian_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/debian_package.sh ${CMAKE_BINARY_DIR})
endif()
