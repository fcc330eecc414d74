# Test, benchmark and fuzz targets. Tests are one GoogleTest binary per layer folder under tests/.
include(cmake/NativeOnly.cmake OPTIONAL)

if(POPBOARD_TESTS)
  enable_testing()
  # Every program that ctest runs, so that a build for the tests alone (the sanitizer build in
  # scripts/test.sh) skips the benchmarks and tools.
  add_custom_target(popboard_test_programs)
  find_package(GTest REQUIRED)
  file(GLOB_RECURSE TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(popboard_test_support STATIC ${TEST_SUPPORT} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(popboard_test_support PUBLIC popboard_game popboard_backend_headless GTest::gtest)
  target_compile_definitions(popboard_test_support PUBLIC
    POPBOARD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" POPBOARD_CONTENT_DIR="${POPBOARD_CONTENT_DIR}")
  foreach(layer engine platform game app)
    file(GLOB_RECURSE LAYER_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
    if(LAYER_TESTS)
      add_executable(popboard_tests_${layer} ${LAYER_TESTS})
      add_dependencies(popboard_test_programs popboard_tests_${layer})
      target_link_libraries(popboard_tests_${layer} PRIVATE popboard_test_support GTest::gtest_main)
      if(TARGET popboard_app_core)
        target_link_libraries(popboard_tests_${layer} PRIVATE popboard_app_core)
      endif()
      if(TARGET popboard_native_only)
        target_link_libraries(popboard_tests_${layer} PRIVATE popboard_native_only)
      endif()
      # Soak tests (suites named *Soak) run apart, labelled "soak", and only in optimised builds:
      # they play for minutes there and would take far longer in a debug or sanitizer build.
      # The app layer's runs through the real renderer are tests of their own (below).
      set(filter "--gtest_filter=-*Soak.*")
      if(layer STREQUAL "app")
        set(filter "--gtest_filter=-*Soak.*:RenderedPlay.*")
        # The kill harness treats the game as a black box and spends minutes starting and killing
        # it; under the sanitizers that is several times slower and checks nothing more.
        if(POPBOARD_SANITIZE)
          set(filter "${filter}:SaveKillProcess.*")
        endif()
      endif()
      # The game and app layers hold most of the scenario tests and run for minutes; each runs as
      # two shards so that two cores share it (ctest --parallel).
      if(layer STREQUAL "game" OR layer STREQUAL "app")
        foreach(shard 0 1)
          add_test(NAME ${layer}_${shard} COMMAND popboard_tests_${layer} --gtest_brief=1 ${filter})
          set_tests_properties(${layer}_${shard} PROPERTIES ENVIRONMENT "POPBOARD_QUIET=1;GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=${shard}")
        endforeach()
      else()
        add_test(NAME ${layer} COMMAND popboard_tests_${layer} --gtest_brief=1 ${filter})
        set_tests_properties(${layer} PROPERTIES ENVIRONMENT "POPBOARD_QUIET=1")
      endif()
      file(GLOB_RECURSE LAYER_SOAK_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*SoakTest.cpp)
      if(LAYER_SOAK_TESTS AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT POPBOARD_SANITIZE)
        add_test(NAME ${layer}_soak COMMAND popboard_tests_${layer} --gtest_filter=*Soak.*)
        set_tests_properties(${layer}_soak PROPERTIES ENVIRONMENT "POPBOARD_QUIET=1" LABELS soak TIMEOUT 1800)
      endif()
    endif()
  endforeach()
  # The game played under a virtual display with the renderer drawing every frame; each run is
  # its own test so that the long ones run beside the rest.
  if(TARGET popboard_tests_app)
    foreach(run CrashRoute LongTour)
      add_test(NAME app_rendered_${run} COMMAND popboard_tests_app --gtest_brief=1 --gtest_filter=RenderedPlay.${run}*)
      set_tests_properties(app_rendered_${run} PROPERTIES ENVIRONMENT "POPBOARD_QUIET=1" TIMEOUT 900)
    endforeach()
  endif()
  # The app tests start the real executable, which sits next to them.
  if(TARGET popboard_tests_app AND TARGET popboard)
    add_dependencies(popboard_tests_app popboard)
  endif()
  if(TARGET popboard)
    add_dependencies(popboard_test_programs popboard)
  endif()

  # The include graph keeps its rules: no upward include, backends picked by app alone, no include
  # from one mode's folders into another's (scripts/include-graph.py).
  find_program(PYTHON3_PROGRAM python3)
  if(PYTHON3_PROGRAM)
    add_test(NAME include_graph COMMAND ${PYTHON3_PROGRAM} ${CMAKE_SOURCE_DIR}/scripts/include-graph.py)
  endif()

  # The web page in headless Chromium (tests/web). It needs the web build (scripts/build.sh web),
  # node, chromium and the npm packages; without them ctest reports it as skipped (under CI=true it
  # fails instead).
  find_program(NODE_PROGRAM node)
  if(NODE_PROGRAM)
    add_test(NAME web_page COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/web/run.mjs)
    # It is the longest test by far (about 8 minutes on two loaded cores); its cost makes ctest
    # start it first beside the others, as it does anyway once it has timings from an earlier run,
    # instead of last and alone while the other cores idle.
    set_tests_properties(web_page PROPERTIES
      COST 1000
      SKIP_RETURN_CODE 77
      TIMEOUT 600
      ENVIRONMENT "POPBOARD_WEB_DIR=${CMAKE_SOURCE_DIR}/build/web")
  endif()
endif()

include(cmake/Bench.cmake)
include(cmake/Fuzz.cmake)
