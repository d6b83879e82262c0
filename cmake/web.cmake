# The web build (emcmake cmake): the libraries come from the prefix that scripts/web-libs.sh
# fills from Debian's source packages, under the target names the native build finds with
# find_package, so that the rooms' deps.cmake files read the same for both builds.

set(KESTRO_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/prefix" CACHE PATH
    "The libraries built for the web (scripts/web-libs.sh)")
if(NOT EXISTS "${KESTRO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${KESTRO_WEB_PREFIX}: run scripts/web-libs.sh")
endif()
set(KESTRO_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(KESTRO_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# Emscripten's own SDL 1 headers sit on the system include path: ours must come first.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

function(kestro_web_library name)
  cmake_parse_arguments(LIB "" "" "FILES;INCLUDES;LINKS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(f ${LIB_FILES})
    list(APPEND files "${KESTRO_WEB_PREFIX}/lib/${f}")
  endforeach()
  set(includes "${KESTRO_WEB_PREFIX}/include")
  foreach(i ${LIB_INCLUDES})
    list(APPEND includes "${KESTRO_WEB_PREFIX}/include/${i}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${files};${LIB_LINKS}")
endfunction()

kestro_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES SDL2)
kestro_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a INCLUDES SDL2 LINKS SDL2::SDL2)
kestro_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a libfreetype.a INCLUDES SDL2
                   LINKS SDL2::SDL2)
kestro_web_library(box2d::box2d FILES libbox2d.a)
kestro_web_library(pugixml::pugixml FILES libpugixml.a)
kestro_web_library(PkgConfig::VORBISFILE FILES libvorbisfile.a libvorbis.a libogg.a)
kestro_web_library(nlohmann_json::nlohmann_json)
kestro_web_library(CLI11::CLI11)
# No threads on the web (worker_team_web.cpp runs a team of one); HTTP goes through the
# browser's fetch (http_client_web.cpp) and text folding through a small table
# (text_folding_web.cpp), so these name nothing.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(ICU::uc INTERFACE IMPORTED GLOBAL)
add_library(ICU::i18n INTERFACE IMPORTED GLOBAL)

set(KESTRO_WEB_PROVIDED PkgConfig nlohmann_json CLI11 Threads SDL2 SDL2_image SDL2_ttf box2d
                        pugixml CURL ICU)
macro(find_package name)
  if(NOT "${name}" IN_LIST KESTRO_WEB_PROVIDED)
    _find_package(${ARGV})
  endif()
endmacro()
function(pkg_check_modules prefix)
  if(NOT TARGET PkgConfig::${prefix})
    message(FATAL_ERROR "The web build has no ${prefix}: add it to cmake/web.cmake")
  endif()
endfunction()

# Web sources: X_web.cpp replaces X.cpp of the same folder (see kestro_pick_sources).
set(KESTRO_WEB ON)

# The game for the browser: kestro.js and kestro.wasm, the assets packed into kestro.data,
# and the page, manifest and service worker of web/ beside them.
function(kestro_web_program target)
  set(out "${PROJECT_BINARY_DIR}/site")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_link_options(${target} PRIVATE
    -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "--js-library" "${PROJECT_SOURCE_DIR}/web/library_kestro.js"
    "--preload-file" "${PROJECT_BINARY_DIR}/web-assets@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${PROJECT_SOURCE_DIR}/web/library_kestro.js" "${PROJECT_BINARY_DIR}/web-assets.stamp")
  # The assets packed: a copy with the sounds as Ogg Vorbis (tools/web/pack_assets.py).
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/web-assets.stamp"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/web/pack_assets.py"
            "${PROJECT_SOURCE_DIR}/assets" "${PROJECT_BINARY_DIR}/web-assets"
    COMMAND ${CMAKE_COMMAND} -E touch "${PROJECT_BINARY_DIR}/web-assets.stamp"
    DEPENDS ${assets} "${PROJECT_SOURCE_DIR}/tools/web/pack_assets.py")
  add_custom_target(${target}_assets DEPENDS "${PROJECT_BINARY_DIR}/web-assets.stamp")
  add_dependencies(${target} ${target}_assets)
  # The page around it, the home-screen icons drawn from the menu's art, and last the
  # service worker stamped with the version and the files of the whole build.
  set(site_files "")
  foreach(page index.html page.js manifest.webmanifest)
    add_custom_command(OUTPUT "${out}/${page}"
      COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${page}" "${out}/${page}"
      DEPENDS "${PROJECT_SOURCE_DIR}/web/${page}")
    list(APPEND site_files "${out}/${page}")
  endforeach()
  add_custom_command(OUTPUT "${out}/icon-192.png" "${out}/icon-512.png"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/web/make_icons.py" "${out}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/web/make_icons.py"
            "${PROJECT_SOURCE_DIR}/tools/app/make_app_art.py" "${PROJECT_SOURCE_DIR}/tools/png_canvas.py"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
  list(APPEND site_files "${out}/icon-192.png" "${out}/icon-512.png")
  add_custom_command(OUTPUT "${out}/sw.js"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/web/stamp_site.py" "${out}"
            "${PROJECT_SOURCE_DIR}/web/sw.js"
    DEPENDS ${target} ${site_files} "${PROJECT_SOURCE_DIR}/web/sw.js"
            "${PROJECT_SOURCE_DIR}/tools/web/stamp_site.py")
  add_custom_target(${target}_site ALL DEPENDS "${out}/sw.js")
  # clang 14 crashes splitting one of the chat's coroutines at -O2 (in CoroSplit); -O1 builds
  # it. Called from game/, whose files these are.
  set_source_files_properties("${PROJECT_SOURCE_DIR}/game/games/chat/game_controller_valmora.cpp"
    PROPERTIES COMPILE_OPTIONS -O1)
endfunction()

# libc++ 13 has coroutines under std::experimental only (engine/core/std_compat.h), which
# its compiler warns about at every co_await.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
