# Platform backends. Only app targets (and tests of the backends themselves) link them.
#
# popboard_backend_desktop: engine/backend/{glfw,gl,openal}, built natively when those folders have
#   sources and GLFW, OpenGL and OpenAL are installed. POPBOARD_HAS_DESKTOP tells the rest.
# popboard_backend_web: engine/backend/web (and, with POPBOARD_WEB_SHARED_BACKENDS, the GLFW/GL/
#   OpenAL backends, which Emscripten provides too), built for the web only.
# popboard_native_only: what native test binaries link besides the headless backend.

set(POPBOARD_HAS_DESKTOP OFF)
add_library(popboard_native_only INTERFACE)

if(NOT EMSCRIPTEN)
  popboard_glob(DESKTOP_SOURCES engine/backend/glfw engine/backend/gl engine/backend/openal)
  if(POPBOARD_DESKTOP AND DESKTOP_SOURCES)
    find_package(glfw3 3.3 QUIET)
    set(OpenGL_GL_PREFERENCE GLVND)
    find_package(OpenGL QUIET)
    find_package(OpenAL QUIET)
    if(glfw3_FOUND AND OPENGL_FOUND AND OPENAL_FOUND)
      add_library(popboard_backend_desktop STATIC ${DESKTOP_SOURCES})
      target_link_libraries(popboard_backend_desktop PUBLIC popboard_engine glfw OpenGL::GL)
      if(TARGET OpenAL::OpenAL)
        target_link_libraries(popboard_backend_desktop PUBLIC OpenAL::OpenAL)
      else()
        target_include_directories(popboard_backend_desktop SYSTEM PUBLIC ${OPENAL_INCLUDE_DIR})
        target_link_libraries(popboard_backend_desktop PUBLIC ${OPENAL_LIBRARY})
      endif()
      target_compile_definitions(popboard_backend_desktop PUBLIC POPBOARD_HAS_DESKTOP=1)
      target_link_libraries(popboard_native_only INTERFACE popboard_backend_desktop)
      set(POPBOARD_HAS_DESKTOP ON)
    else()
      message(STATUS "PopBoard: desktop window off (needs libglfw3-dev, OpenGL and libopenal-dev; run scripts/setup.sh)")
    endif()
  endif()
else()
  option(POPBOARD_WEB_SHARED_BACKENDS "Compile the GLFW/GL/OpenAL backends into the web build too" OFF)
  # The GL renderer and the OpenAL sound output are the same source on both (GLSL with a version
  # line per platform; OpenAL over Web Audio).
  set(WEB_BACKEND_DIRS engine/backend/web engine/backend/gl engine/backend/openal)
  if(POPBOARD_WEB_SHARED_BACKENDS)
    list(APPEND WEB_BACKEND_DIRS engine/backend/glfw)
  endif()
  popboard_glob(WEB_BACKEND_SOURCES ${WEB_BACKEND_DIRS})
  add_library(popboard_backend_web STATIC ${WEB_BACKEND_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(popboard_backend_web PUBLIC popboard_engine)
endif()
