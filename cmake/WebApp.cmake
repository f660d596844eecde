# The browser build's executables, made of the app's sources and the same
# libraries as the desktop's:
#   build/web/       index.html, lodestone.js, lodestone.wasm and lodestone.data (the assets),
#                    played a frame per animation frame of the page;
#   build/web-node/  lodestone.js with the wasm inside, for the headless subcommands under node,
#                    reading the assets and the data directory on the real file system.
set(LODESTONE_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build" CACHE PATH "Where web/ and web-node/ are written")
set(LODESTONE_WEB_PIECES "${PROJECT_SOURCE_DIR}/cmake/web")

function(lodestone_web_app target output assets)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE lodestone_check game engine_platform engine_render_gl CLI11::CLI11)
  target_compile_definitions(${target} PRIVATE LODESTONE_ASSETS_DIR="${assets}")
  lodestone_settings(${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME lodestone SUFFIX .js
                                             RUNTIME_OUTPUT_DIRECTORY "${LODESTONE_WEB_OUTPUT}/${output}")
  # The node build links the renderer too (it never opens a window), so both name WebGL 2.
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=4MB -sMIN_WEBGL_VERSION=2
                                        -sMAX_WEBGL_VERSION=2)
endfunction()

# lodestone_web_apps(SOURCES...)
function(lodestone_web_apps)
  set(pieces "${LODESTONE_WEB_PIECES}")
  lodestone_web_app(lodestone web /assets ${ARGV})
  target_link_options(lodestone PRIVATE
    -sENVIRONMENT=web -lidbfs.js
    "--preload-file=${LODESTONE_ASSETS_DIR}@/assets" "--pre-js=${pieces}/page-module.js"
    -sEXPORTED_RUNTIME_METHODS=ccall,FS)
  # A change to the assets or to the page's module code links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${LODESTONE_ASSETS_DIR}/*")
  set_property(TARGET lodestone APPEND PROPERTY LINK_DEPENDS "${pieces}/page-module.js" ${assets})
  configure_file("${pieces}/index.html" "${LODESTONE_WEB_OUTPUT}/web/index.html" COPYONLY)

  lodestone_web_app(lodestone_node web-node "${LODESTONE_ASSETS_DIR}" ${ARGV})
  target_link_options(lodestone_node PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 "--pre-js=${pieces}/node-module.js")
  set_property(TARGET lodestone_node APPEND PROPERTY LINK_DEPENDS "${pieces}/node-module.js")
endfunction()
