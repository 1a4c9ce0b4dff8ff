# The libraries the engine builds on, found once for each project that builds it (the main build
# and the fuzz targets' own project).
# SDL2 and its image and mixer libraries serve only the desktop and headless hosts (window, SDL
# renderer, picture decoding, mixer, message box); builds for a phone or a browser go without.
if(ANDROID OR EMSCRIPTEN)
  set(velmora_sdl_default OFF)
else()
  set(velmora_sdl_default ON)
endif()
option(VELMORA_SDL "Build the SDL backends and the desktop and headless hosts" ${velmora_sdl_default})
find_package(PkgConfig REQUIRED)
if(VELMORA_SDL)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
endif()
# stb_image and stb_image_write (Debian's libstb-dev), headers only. A cross build (NDK, em++)
# points VELMORA_STB_INCLUDE_DIR at the folder holding them; find_path would search the target's root.
find_path(VELMORA_STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH)
if(NOT VELMORA_STB_INCLUDE_DIR)
  message(FATAL_ERROR "stb_image.h not found (Debian: libstb-dev); set VELMORA_STB_INCLUDE_DIR")
endif()
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
