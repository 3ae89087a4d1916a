# Runs BIN with ARGS (one string) and prints what it wrote; says so when the exit status is not
# STATUS (2, a usage error, unless given).
if(NOT DEFINED STATUS)
  set(STATUS 2)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${BIN} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message("unexpected exit status ${status}")
endif()
message("${err}${out}")
