# Third-party libraries of the browser build. The wasm archives come from
# scripts/web/deps.sh, which also writes the file LODESTONE_WEB_DEPS names;
# the header-only libraries are Debian's, reached through a folder of links,
# because the Debian root's /usr/include would put glibc's headers before
# emscripten's own. Each target carries the name the desktop build gives it.
set(LODESTONE_WEB_DEPS "" CACHE FILEPATH "deps.cmake written by scripts/web/deps.sh")
if(NOT EXISTS "${LODESTONE_WEB_DEPS}")
  message(FATAL_ERROR "LODESTONE_WEB_DEPS is '${LODESTONE_WEB_DEPS}': build through scripts/web.sh, "
                      "which makes the libraries and passes their list")
endif()
include("${LODESTONE_WEB_DEPS}")

function(lodestone_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${LODESTONE_WEB_HEADERS}")
endfunction()

lodestone_web_headers(nlohmann_json::nlohmann_json)
lodestone_web_headers(glm::glm)
lodestone_web_headers(CLI11::CLI11)
lodestone_web_headers(fast_float)
lodestone_web_headers(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# web_archives(TARGET PREFIX INCLUDE ARCHIVES...): an imported target over archives in PREFIX/lib.
function(lodestone_web_archives target prefix include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${prefix}/${include}")
  foreach(archive IN LISTS ARGN)
    target_link_libraries(${target} INTERFACE "${prefix}/lib/lib${archive}.a")
  endforeach()
endfunction()

lodestone_web_archives(SDL2::SDL2 "${LODESTONE_WEB_SDL2}" include/SDL2 SDL2)
lodestone_web_archives(bullet "${LODESTONE_WEB_BULLET}" include/bullet BulletDynamics BulletCollision LinearMath)
lodestone_web_archives(recast "${LODESTONE_WEB_RECAST}" include/recastnavigation DetourCrowd Detour Recast)
lodestone_web_archives(imgui "${LODESTONE_WEB_IMGUI}" include imgui)
target_link_libraries(imgui INTERFACE SDL2::SDL2)

# The browser's WebGL 2 is OpenGL ES 3.0: emscripten's own headers declare it, no loader is needed.
add_library(gl_api INTERFACE)

# Debian ships stb as headers only for other targets; its implementations are compiled here.
add_library(stb STATIC "${PROJECT_SOURCE_DIR}/cmake/web/StbImplementations.c")
target_include_directories(stb SYSTEM PUBLIC "${LODESTONE_WEB_HEADERS}/stb")

# The game catches exceptions; emscripten's frozen library cache has the JavaScript-based kind only.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
