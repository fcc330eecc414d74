# Fuzz targets: every tests/fuzz/<Name>Fuzz.cpp defines LLVMFuzzerTestOneInput.
#  - with clang: `fuzz_<Name>`, a libFuzzer binary (-fsanitize=fuzzer,address,undefined);
#  - with any compiler: `fuzz_replay_<Name>`, which feeds every file of tests/fuzz/corpus/<Name>/
#    to the target once, registered as the ctest test "fuzz_replay_<Name>".
# The fuzz preset also instruments the libraries (POPBOARD_FUZZ_INSTRUMENT) so that libFuzzer sees
# coverage inside the engine and the game, not only in the target file.

if(POPBOARD_FUZZ AND TARGET popboard_app_core)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
  set(FUZZ_CLANG OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(FUZZ_CLANG ON)
  endif()
  foreach(source ${FUZZ_SOURCES})
    get_filename_component(file_name ${source} NAME_WE)
    string(REGEX REPLACE "Fuzz$" "" name ${file_name})
    set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})

    add_executable(fuzz_replay_${name} ${source} ${CMAKE_SOURCE_DIR}/cmake/FuzzReplayMain.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE popboard_app_core)
    target_compile_definitions(fuzz_replay_${name} PRIVATE
      POPBOARD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" POPBOARD_CONTENT_DIR="${POPBOARD_CONTENT_DIR}")
    if(POPBOARD_TESTS)
      add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} ${corpus})
      add_dependencies(popboard_test_programs fuzz_replay_${name})
      set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "POPBOARD_QUIET=1")
    endif()

    if(FUZZ_CLANG)
      add_executable(fuzz_${name} ${source})
      target_link_libraries(fuzz_${name} PRIVATE popboard_app_core)
      target_compile_definitions(fuzz_${name} PRIVATE
        POPBOARD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" POPBOARD_CONTENT_DIR="${POPBOARD_CONTENT_DIR}")
      target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    endif()
  endforeach()
endif()
