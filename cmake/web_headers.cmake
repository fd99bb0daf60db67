# The browser build sees Debian's header-only libraries (nlohmann/json, glm)
# through a folder of links: adding /usr/include itself would put the host's
# C library in front of emscripten's.
set(JR_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${JR_HOST_HEADERS})
foreach(lib nlohmann glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run tools/install-deps.sh web")
  endif()
  if(NOT EXISTS ${JR_HOST_HEADERS}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${JR_HOST_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(jr_host_headers INTERFACE)
target_include_directories(jr_host_headers SYSTEM INTERFACE ${JR_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS jr_host_headers)

# Standard headers the browser toolchain lacks (see the files). Its clang
# warns at every coroutine that it uses the experimental types: that is what
# compat/coroutine asks of it.
target_include_directories(jr_host_headers SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
target_compile_options(jr_host_headers INTERFACE -Wno-deprecated-experimental-coroutine)
