# The plain battle that BM_Battle is measured against: no engine, its own library so that
# game_bench runs it in the same process.
add_library(sf_baseline_battle STATIC ${CMAKE_CURRENT_SOURCE_DIR}/baseline/baseline_battle.cpp)
target_include_directories(sf_baseline_battle PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(sf_baseline_battle PRIVATE sf_warnings)
add_executable(baseline_battle ${CMAKE_CURRENT_SOURCE_DIR}/baseline/main.cpp)
target_link_libraries(baseline_battle PRIVATE sf_baseline_battle sf_warnings)
target_link_libraries(engine_bench PRIVATE sf_baseline_battle)
