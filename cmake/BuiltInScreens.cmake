# The game's own screen templates (content/screens/<group>/*.json, test templates aside) compiled into
# popboard_game, so a screen whose file in the content folder is missing or broken is still made
# from the copy the game shipped with (BuiltInScreenTemplates).
file(GLOB_RECURSE BUILT_IN_SCREENS CONFIGURE_DEPENDS ${POPBOARD_CONTENT_DIR}/screens/*.json)
list(FILTER BUILT_IN_SCREENS EXCLUDE REGEX "/Test[^/]*\\.json$")
set(BUILT_IN_SCREENS_SOURCE ${CMAKE_BINARY_DIR}/generated/BuiltInScreenTemplatesData.cpp)
add_custom_command(
  OUTPUT ${BUILT_IN_SCREENS_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DSCREENS_DIR=${POPBOARD_CONTENT_DIR}/screens -DOUTPUT=${BUILT_IN_SCREENS_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedScreenTemplates.cmake
  DEPENDS ${BUILT_IN_SCREENS} ${CMAKE_SOURCE_DIR}/cmake/EmbedScreenTemplates.cmake
  COMMENT "Embedding the built-in screen templates"
  VERBATIM)
target_sources(popboard_game PRIVATE ${BUILT_IN_SCREENS_SOURCE})
