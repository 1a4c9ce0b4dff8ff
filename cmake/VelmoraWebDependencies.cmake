# The browser build (em++): only header-only libraries from Debian, and replacements where a library
# has no offline emscripten build (emscripten's own "ports" download at build time and are not used).
# SDL: none (the web host draws through WebGL, plays through Web Audio). libcurl: the page's fetch
# (engine/net/FetchWorker.cpp). pugixml: particle lists cooked to JSON ahead (tools/webassets).
# zlib: the engine needs only its CRC-32 there (cmake/web/zlib.h); inflating is stb_image's.
set(VELMORA_SDL OFF)

# Debian's headers live outside emscripten's sysroot; only the libraries' own folders are linked into
# the build, so that the system's C headers never shadow emscripten's.
set(velmora_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${velmora_web_include})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} not found (Debian: nlohmann-json3-dev, libstb-dev)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${velmora_web_include}/${dir} SYMBOLIC)
endforeach()
set(VELMORA_STB_INCLUDE_DIR ${velmora_web_include}/stb CACHE PATH "Folder holding stb_image.h" FORCE)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${velmora_web_include})
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_include_directories(ZLIB::ZLIB SYSTEM INTERFACE ${CMAKE_CURRENT_LIST_DIR}/web)
# Without pthreads the standard library's mutexes do nothing, which is right for one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# Damaged skeleton files are reported through exceptions; emscripten leaves catching off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
