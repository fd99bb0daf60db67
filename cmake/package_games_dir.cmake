# Run by CPack on the package's staged files, before it packs them, for what
# Debian asks of a package that a plain install (make install) does not:
# - the programs of the games section live in /usr/games (the program finds
#   ../share/jellyrun from either folder, and the application menu starts it
#   through PATH, which has /usr/games);
# - a link within /usr is relative (the font's, which an install under any
#   prefix keeps absolute).
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${stage}/bin/jellyrun)
  message(FATAL_ERROR "no staged program at ${stage}/bin/jellyrun")
endif()
file(MAKE_DIRECTORY ${stage}/games)
file(RENAME ${stage}/bin/jellyrun ${stage}/games/jellyrun)
file(GLOB left ${stage}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${stage}/bin)
endif()

set(font_link ${stage}/share/jellyrun/fonts/DejaVuSans-Bold.ttf)
file(READ_SYMLINK ${font_link} font)
if(IS_ABSOLUTE ${font} AND font MATCHES "^${CPACK_PACKAGING_INSTALL_PREFIX}/")
  get_filename_component(link_dir ${font_link} DIRECTORY)
  string(REPLACE "${stage}" "${CPACK_PACKAGING_INSTALL_PREFIX}" installed_dir ${link_dir})
  file(RELATIVE_PATH relative ${installed_dir} ${font})
  file(REMOVE ${font_link})
  file(CREATE_LINK ${relative} ${font_link} SYMBOLIC)
endif()
