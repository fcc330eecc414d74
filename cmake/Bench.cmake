# One `popboard_bench` executable from every bench/*.cpp (Google Benchmark, its own main).
# Benchmarks compare against a baseline measured in the same run; they are not part of ctest.

if(POPBOARD_BENCH AND TARGET popboard_test_support)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  if(BENCH_SOURCES)
    find_package(benchmark QUIET)
    if(benchmark_FOUND)
      add_executable(popboard_bench ${BENCH_SOURCES})
      target_link_libraries(popboard_bench PRIVATE popboard_test_support popboard_app_core
        popboard_native_only benchmark::benchmark benchmark::benchmark_main)
    else()
      message(STATUS "PopBoard: benchmarks off (needs libbenchmark-dev; run scripts/setup.sh)")
    endif()
  endif()
endif()
