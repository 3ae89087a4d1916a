# Fuzz targets. The ordinary build replays them over their seeds and past crashes; a fuzz
# build (scripts/fuzz: clang with libFuzzer, -DSTEELFRONT_FUZZ=ON) makes one fuzzer of each.
file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
set(fuzz_deps sf_game sf_nav sf_anim)

add_executable(fuzz_replay_tests ${fuzz_targets} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_test.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_support.cpp)
target_link_libraries(fuzz_replay_tests PRIVATE ${fuzz_deps} GTest::gtest_main sf_warnings)
target_compile_definitions(fuzz_replay_tests PRIVATE SF_FUZZ_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fuzz")
gtest_discover_tests(fuzz_replay_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "STEELFRONT_LOG_QUIET=1")

option(STEELFRONT_FUZZ "Build a libFuzzer fuzzer of each fuzz target (clang only)" OFF)
if(STEELFRONT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "STEELFRONT_FUZZ needs clang; the fuzzers are skipped")
  else()
    foreach(source ${fuzz_targets})
      get_filename_component(target ${source} NAME_WE)
      add_executable(${target} ${source} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_support.cpp)
      target_compile_definitions(${target} PRIVATE SF_FUZZ_STANDALONE)
      target_link_libraries(${target} PRIVATE ${fuzz_deps})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    endforeach()
  endif()
endif()
