# Precompiled headers: the standard and third-party headers that most sources include (through
# our own headers: nlohmann/json alone takes about 2 s per source to parse, GoogleTest 1 s) are
# parsed once per build instead of once per source. It pays on a cold build (CI from a fresh
# clone); with a warm compiler cache it only costs, since the precompiled header's path differs
# between clones and so misses the cache for every source. Hence on only with POPBOARD_COLD_BUILD,
# which scripts/common.sh sets when there is no warm cache to lose (CI=true or CCACHE_DISABLE=1).
#
# One precompiled header is made for the program's targets (owned by popboard_engine) and one for
# the test binaries (owned by popboard_test_support, adding GoogleTest); every other target reuses
# one of the two, so each build makes just two. Reuse needs the same compiler flags, which holds
# for every popboard_* and fuzz_replay_* target: they differ only in include folders and in macros
# that the headers below never read. (The libFuzzer binaries fuzz_<Name> add flags of their own
# and are left out.) Targets are found by name, so new ones need no edit here.

# -DPOPBOARD_PCH=ON/OFF overrides the choice (to measure it alone).
if(NOT DEFINED POPBOARD_PCH)
  set(POPBOARD_PCH ${POPBOARD_COLD_BUILD})
endif()

set(POPBOARD_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <random> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility>
  <vector>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
# Not <fmt/format.h>: precompiled, it makes g++ 12 reject stb_image's SSE2 code in the sources
# that include both ("the last argument must be an 8-bit immediate").

# Call once, after every target is defined.
function(popboard_precompile_all_targets)
  if(NOT POPBOARD_PCH OR EMSCRIPTEN)
    return()
  endif()
  target_precompile_headers(popboard_engine PRIVATE ${POPBOARD_PCH_HEADERS})
  if(TARGET popboard_test_support)
    target_precompile_headers(popboard_test_support PRIVATE ${POPBOARD_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR target MATCHES "^(popboard_engine|popboard_test_support)$")
      continue()
    endif()
    if(target MATCHES "^popboard_tests_" AND TARGET popboard_test_support)
      target_precompile_headers(${target} REUSE_FROM popboard_test_support)
    elseif(target MATCHES "^(popboard|popboard_.+|fuzz_replay_.+)$")
      target_precompile_headers(${target} REUSE_FROM popboard_engine)
    endif()
  endforeach()
endfunction()
