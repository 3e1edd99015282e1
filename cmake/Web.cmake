# Toolchain for the web (WebAssembly) build: Debian's emscripten, and the libraries that
# web/build-libs.sh builds from Debian's source packages into SKY_WEB_PREFIX.
#   cmake -S . -B build-web/game -DCMAKE_TOOLCHAIN_FILE=cmake/Web.cmake -DSKY_WEB_PREFIX=build-web/prefix
# (./play --web does all of it.)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(SKY_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build-web/prefix" CACHE PATH "The web libraries' prefix")
get_filename_component(SKY_WEB_PREFIX "${SKY_WEB_PREFIX}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
list(APPEND CMAKE_FIND_ROOT_PATH "${SKY_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SKY_WEB_PREFIX}")
# The packages from the prefix by name: emscripten's sysroot carries an SDL2 package of its
# own that would fetch its port from the network.
foreach(package SDL2 SDL2_image SDL2_ttf box2d)
  set(${package}_DIR "${SKY_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
set(nlohmann_json_DIR "${SKY_WEB_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)
