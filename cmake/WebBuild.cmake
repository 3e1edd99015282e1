# The web build's parts (included when the toolchain is emscripten's, see cmake/Web.cmake).

# Static SDL2 libraries export only their "-static" targets: the usual names point at them.
foreach(pair "SDL2::SDL2=SDL2::SDL2-static" "SDL2_image::SDL2_image=SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 real)
  if(NOT TARGET ${name} AND TARGET ${real})
    add_library(${name} ALIAS ${real})
  endif()
endforeach()

# The toolchain's C++ library lacks a few C++20 pieces: web/compat supplies them.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Exceptions (the game catches malformed data files) as WebAssembly's own; tail calls for the
# timed sequences' hand-over from one coroutine to the next, and for nothing else: clang 14
# turns an ordinary call that passes a struct by value (a Quat, a Vec3) into a tail call whose
# argument copy sits in the frame the tail call has just released, so the callee reads
# whatever the stack holds next (a spawned floor's rotation came out as a stack address).
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The font the page draws with: DejaVu Sans Bold cut to the characters the game can show.
set(SKY_WEB_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SKY_WEB_FONT ${CMAKE_BINARY_DIR}/web-data/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE SKY_WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/assets/*.json)
add_custom_command(OUTPUT ${SKY_WEB_FONT}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/font_subset.py ${SKY_WEB_FONT_SOURCE}
          ${SKY_WEB_FONT} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${CMAKE_SOURCE_DIR}/web/font_subset.py ${SKY_WEB_TEXT_SOURCES}
  COMMENT "Cutting the font to the game's characters")
add_custom_target(sky_web_font DEPENDS ${SKY_WEB_FONT})

# sky_web_page(TARGET): TARGET becomes the page's skyclimb.js/.wasm/.data in <build>/site,
# beside the page's own files from web/page.
function(sky_web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
  add_dependencies(${target} sky_web_font)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site}
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library-funcs.json;${SKY_WEB_FONT};${assets}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    # The installed layout: the assets beside the binary's ../share, the font where the
    # desktop finds it.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/share/skyclimb/assets"
    "SHELL:--preload-file ${SKY_WEB_FONT}@${SKY_WEB_FONT_SOURCE}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${CMAKE_SOURCE_DIR}/assets/icon.png ${site}/
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/stamp_version.py ${site}
    COMMENT "The page's files beside the game")
endfunction()

# The same game for node (skyclimb_node.js, run as "node skyclimb_node.js --headless ..."):
# the headless runner on the machine's own files, for comparing its state dumps with the
# desktop build's (tools/cross_dump.py) without a browser.
function(sky_web_node target source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE sky_game_scenes sky_launch)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0  # node 20 has a fetch that cannot read files
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
