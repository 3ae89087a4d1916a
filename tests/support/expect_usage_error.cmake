# Runs BIN with ARGS (one string) and prints what it wrote; says so when the status is not 2.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${BIN} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message("unexpected exit status ${status}")
endif()
message("${err}${out}")
