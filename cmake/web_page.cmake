# Writes the page's own files into the page folder after each link:
# index.html, sw.js and manifest.webmanifest from their templates in web/,
# stamped with the version and a build id.
#
# The build id names this build's script and wasm in their URLs (?v=...) and
# the service worker's cache: it is the version followed by a digest of the
# two files, so that two builds never share a URL, not even two builds of one
# commit, and a cache never hands out one build's script with another's wasm.
#
# cmake -DSRC=web -DOUT=build-web -DVERSION=1.2.3 [-DVERSION_FILE=version.txt] -P web_page.cmake
foreach(var SRC OUT VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_page.cmake needs -D${var}=...")
  endif()
endforeach()

# The text the program itself reports (jellyrun --version): the version with
# the commit, from cmake/version.cmake.
if(VERSION STREQUAL "")
  set(VERSION 0.0.0)
endif()
set(JR_VERSION_TEXT ${VERSION})
if(DEFINED VERSION_FILE AND EXISTS ${VERSION_FILE})
  file(READ ${VERSION_FILE} JR_VERSION_TEXT)
  string(STRIP "${JR_VERSION_TEXT}" JR_VERSION_TEXT)
endif()

file(SHA256 ${OUT}/jellyrun.js js_digest)
file(SHA256 ${OUT}/jellyrun.wasm wasm_digest)
string(SHA256 digest "${js_digest}${wasm_digest}")
string(SUBSTRING ${digest} 0 12 digest)
set(JR_BUILD_ID "${VERSION}-${digest}")
# The loading screen's progress counts the wasm's bytes against this.
file(SIZE ${OUT}/jellyrun.wasm JR_WASM_BYTES)

# The app icons the build drew into the folder, for the manifest and the
# offline cache.
set(JR_MANIFEST_ICONS "")
set(JR_ICON_URLS "")
foreach(size 192 512)
  if(EXISTS ${OUT}/icon-${size}.png)
    if(JR_MANIFEST_ICONS)
      string(APPEND JR_MANIFEST_ICONS ",")
    endif()
    string(APPEND JR_MANIFEST_ICONS "\n    {\"src\": \"icon-${size}.png?v=${JR_BUILD_ID}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"}")
    string(APPEND JR_ICON_URLS "'icon-${size}.png?v=${JR_BUILD_ID}', ")
  endif()
endforeach()
if(JR_MANIFEST_ICONS)
  string(APPEND JR_MANIFEST_ICONS "\n  ")
endif()

foreach(name index.html sw.js manifest.webmanifest)
  configure_file(${SRC}/${name} ${OUT}/${name} @ONLY)
endforeach()
