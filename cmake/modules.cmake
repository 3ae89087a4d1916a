# sf_module(NAME DIR dir [DEPS ...]): a static library of every .cpp below DIR.
function(sf_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE sf_warnings)
endfunction()

# sf_test(NAME DIR dir... DEPS ...): one GoogleTest executable of every .cpp below the DIRs
# (relative to tests/).
function(sf_test name)
  cmake_parse_arguments(T "" "" "DIR;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${T_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} sf_test_support GTest::gmock sf_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "STEELFRONT_LOG_QUIET=1")
endfunction()
