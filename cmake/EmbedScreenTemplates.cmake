# cmake -DSCREENS_DIR=<content/screens> -DOUTPUT=<file.cpp> -P EmbedScreenTemplates.cmake
# Writes BuiltInScreenTemplates::Sources(): each template's address (its file's base name, whatever
# subfolder it sits in) and its text as a raw string literal. Two templates of one name stop the build.
file(GLOB_RECURSE templates ${SCREENS_DIR}/*.json)
list(FILTER templates EXCLUDE REGEX "/Test[^/]*\\.json$")
list(SORT templates)
set(body "")
set(addresses "")
foreach(template ${templates})
  get_filename_component(address ${template} NAME_WE)
  list(FIND addresses ${address} seen)
  if(NOT seen EQUAL -1)
    message(FATAL_ERROR "Two screen templates are named ${address} (one is ${template}): screens are found by their "
                        "file's base name in any subfolder of content/screens, so rename or remove one")
  endif()
  list(APPEND addresses ${address})
  file(READ ${template} text)
  string(FIND "${text}" ")popboard_screen\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${template} holds the raw string delimiter )popboard_screen\"; it cannot be embedded")
  endif()
  string(APPEND body "        {\"${address}\", R\"popboard_screen(${text})popboard_screen\"},\n")
endforeach()
set(content "// Generated from content/screens by cmake/EmbedScreenTemplates.cmake at build time; do not edit.
#include \"game/ui/framework/BuiltInScreenTemplates.h\"

namespace Common::BaseLogic::UISystem {

const std::vector<BuiltInScreenTemplates::Source>& BuiltInScreenTemplates::Sources() {
    static const std::vector<Source> sources = {
${body}    };
    return sources;
}

}  // namespace Common::BaseLogic::UISystem
")
# Rewritten only when it changes, so an unrelated content edit rebuilds nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
  if(previous STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")
