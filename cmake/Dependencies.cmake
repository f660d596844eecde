# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(SDL2 REQUIRED CONFIG)
find_package(Bullet REQUIRED MODULE)
pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
# Debian's libimgui.a carries the SDL2 and OpenGL 3 backends the debug overlay uses.
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)

if(NOT TARGET bullet)
  add_library(bullet INTERFACE)
  target_include_directories(bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(bullet INTERFACE ${BULLET_LIBRARIES})
endif()

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
if(NOT TARGET recast)
  add_library(recast INTERFACE)
  target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
endif()

# Debian's libstb carries the stb implementations (image decoding, font metrics).
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
if(NOT TARGET stb)
  add_library(stb INTERFACE)
  target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
  target_link_libraries(stb INTERFACE ${STB_LIBRARY})
endif()

# The GL entry points (libepoxy's loader) and the debug overlay's Dear ImGui, under the names the
# browser build gives its own.
add_library(gl_api INTERFACE)
target_link_libraries(gl_api INTERFACE PkgConfig::epoxy)
add_library(imgui INTERFACE)
target_link_libraries(imgui INTERFACE PkgConfig::imgui)

if(LODESTONE_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(LODESTONE_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
