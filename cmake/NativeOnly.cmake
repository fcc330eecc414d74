# Libraries that exist only for desktop builds (no sources for the web build): tests that compare
# our own readers against them (tests/engine/assets/XmlPugixmlDiffTest.cpp) link them through
# popboard_native_only.
if(NOT EMSCRIPTEN)
  find_package(pugixml CONFIG QUIET)
  if(NOT TARGET popboard_native_only)
    add_library(popboard_native_only INTERFACE)
  endif()
  if(TARGET pugixml::pugixml)
    target_link_libraries(popboard_native_only INTERFACE pugixml::pugixml)
  elseif(TARGET pugixml)
    target_link_libraries(popboard_native_only INTERFACE pugixml)
  else()
    message(FATAL_ERROR "pugixml not found: install libpugixml-dev (the XML differential test needs it)")
  endif()
endif()
