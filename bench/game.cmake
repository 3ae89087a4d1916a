file(GLOB game_bench_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp)
add_executable(game_bench ${game_bench_srcs})
target_link_libraries(game_bench PRIVATE sf_game benchmark::benchmark_main sf_warnings)
target_link_libraries(game_bench PRIVATE sf_baseline_battle)
