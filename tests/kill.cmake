# The kill test's subject, and its short form (the long one is scripts/kill_test).
add_executable(pay_in_subject ${PROJECT_SOURCE_DIR}/tests/kill/pay_in_subject.cpp)
target_link_libraries(pay_in_subject PRIVATE sf_game sf_warnings)
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME KillTest.ShortForm
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/kill_test --subject $<TARGET_FILE:pay_in_subject> --kills 30)
endif()
