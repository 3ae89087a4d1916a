# The soak's short form: three autoplayed level runs on the autoplay fixture levels (the long
# one is scripts/soak). Three runs are too few for the long form's bound on memory growth, and
# the sanitizers' allocator keeps what is freed for a while (several MiB more after the third
# run; nothing without it).
if(CMAKE_CXX_FLAGS MATCHES "sanitize")
  set(soak_max_growth 8)
else()
  set(soak_max_growth 1)
endif()
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME Soak.ShortForm
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/soak --levels 3
                   --binary $<TARGET_FILE:steelfront>
                   --content ${PROJECT_SOURCE_DIR}/tests/game/fixtures
                   --catalogue autoplay_1.json,autoplay_2.json,autoplay_3.json
                   --max-growth ${soak_max_growth})
endif()
