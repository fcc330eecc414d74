# Entry points: the native `popboard` executable and the web page `popboard_web`.

if(NOT EMSCRIPTEN)
  popboard_glob(MAIN_SOURCES app/main)
  if(NOT MAIN_SOURCES)
    message(FATAL_ERROR "app/main/ has no sources: the native entry point app/main/Main.cpp is missing")
  endif()
  add_executable(popboard ${MAIN_SOURCES})
  target_link_libraries(popboard PRIVATE popboard_app_core popboard_backend_headless)
  target_compile_definitions(popboard PRIVATE POPBOARD_CONTENT_DIR="${POPBOARD_CONTENT_DIR}")
  if(POPBOARD_HAS_DESKTOP)
    target_link_libraries(popboard PRIVATE popboard_backend_desktop)
  endif()
  # scripts/play.sh reads this to decide between the window and the headless/browser hints.
  file(WRITE ${CMAKE_BINARY_DIR}/popboard-features.txt "desktop=${POPBOARD_HAS_DESKTOP}\n")
else()
  set(POPBOARD_WEB_OUTPUT_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH
    "Folder that receives popboard.html/.js/.wasm/.data (served as one page)")
  popboard_glob(WEB_SOURCES app/web)
  if(NOT WEB_SOURCES)
    message(FATAL_ERROR "app/web/ has no sources: the web entry point app/web/WebMain.cpp is missing")
  endif()

  # emcc's JavaScript optimiser (used from -O1 up) needs Debian's node modules (acorn).
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

  add_executable(popboard_web ${WEB_SOURCES})
  target_link_libraries(popboard_web PRIVATE popboard_app_core popboard_backend_web)
  set_target_properties(popboard_web PROPERTIES
    OUTPUT_NAME popboard
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${POPBOARD_WEB_OUTPUT_DIR})

  set(WEB_SHELL ${CMAKE_SOURCE_DIR}/app/web/shell.html)
  file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${POPBOARD_CONTENT_DIR}/*)
  # The page's files beside the program: manifest, icons and the service worker's template.
  file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.js ${CMAKE_SOURCE_DIR}/app/web/*.webmanifest
    ${CMAKE_SOURCE_DIR}/app/web/icons/*.png ${CMAKE_SOURCE_DIR}/tools/web/*.mjs)
  set_property(TARGET popboard_web PROPERTY LINK_DEPENDS ${WEB_SHELL} ${WEB_CONTENT} ${WEB_PAGE_FILES})
  target_link_options(popboard_web PRIVATE
    -sUSE_GLFW=3
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -lopenal
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[UTF8ToString]
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${WEB_SHELL}"
    "SHELL:--preload-file ${POPBOARD_CONTENT_DIR}@/content"
    # The privacy policy is a page of its own beside the game's page, not game data.
    "SHELL:--exclude-file ${POPBOARD_CONTENT_DIR}/privacy.html")
  # The build's version, the loader's sizes, the manifest, icons, policy page and service worker.
  find_program(WEB_NODE_PROGRAM node REQUIRED)
  add_custom_command(TARGET popboard_web POST_BUILD
    COMMAND ${WEB_NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/tools/web/FinishWebBuild.mjs ${POPBOARD_WEB_OUTPUT_DIR}
    VERBATIM)
endif()
