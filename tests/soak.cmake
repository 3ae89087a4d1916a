# The soak's short form: three autoplayed level runs on the autoplay fixture levels (the long
# one is scripts/soak). Three runs are too few for the long form's bound on memory growth, and
# the sanitizers' allocator keeps what is freed for a while.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME Soak.ShortForm
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/soak --levels 3
                   --binary $<TARGET_FILE:steelfront>
                   --content ${PROJECT_SOURCE_DIR}/tests/game/fixtures
                   --catalogue autoplay_1.json,autoplay_2.json,autoplay_3.json --max-growth 8)
endif()
