# The game's command line: a bad argument is refused with status 2 and the reason in words.
function(steelfront_exit_status name args status expected)
  add_test(NAME CommandLine.${name}
           COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:steelfront> "-DARGS=${args}" -DSTATUS=${status}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/expect_exit_status.cmake)
  set_tests_properties(CommandLine.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}"
                                                      FAIL_REGULAR_EXPRESSION "unexpected exit status")
endfunction()
function(steelfront_usage_error name args expected)
  steelfront_exit_status(${name} "${args}" 2 "${expected}")
endfunction()
steelfront_usage_error(SecondsZero "--seconds 0" "--seconds: 0 s is too short: it must be more than 0 s")
steelfront_usage_error(SecondsNotANumber "--seconds abc" "--seconds: \"abc\" is not a number of seconds")
steelfront_usage_error(AtWithoutScreenshot "--at 5" "--at requires --screenshot")
# The data check over the shipped data passes; a folder without data fails with its lines.
steelfront_exit_status(CheckShippedData "--check-data ${PROJECT_SOURCE_DIR}/data" 0
                       "places on the navigation mesh and in reach")
steelfront_exit_status(CheckMissingData "--check-data ${CMAKE_CURRENT_BINARY_DIR}/no-such-data" 1
                       "no-such-data: no such folder")
steelfront_usage_error(LevelsWithoutAutoplay "--levels 3" "--levels requires --autoplay")
steelfront_usage_error(AutoplayWithCheats "--autoplay --cheats" "--autoplay never uses the cheats")
