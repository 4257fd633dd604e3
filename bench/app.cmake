# The controller's tick with and without the windows: built only with the Qt application. It
# has its own main, which starts an offscreen QApplication before the benchmarks run.
if(TARGET veltrano_capture_windows AND TARGET veltrano_play_windows)
    add_executable(bench_controller app/ControllerBench.cpp)
    target_link_libraries(bench_controller PRIVATE veltrano_options veltrano_capture_windows
                                                   veltrano_play_windows benchmark::benchmark)
    target_include_directories(bench_controller PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()

# The statistics window listing every player of a large database, with its own main as above.
if(TARGET veltrano_db_windows)
    add_executable(bench_statistics_window app/StatisticsWindowBench.cpp)
    target_link_libraries(bench_statistics_window PRIVATE veltrano_options veltrano_db_windows
                                                          benchmark::benchmark)
endif()

# Redrawing the players chart with 10,000 rows, with its own offscreen QApplication.
if(TARGET veltrano_ui_windows)
    add_executable(bench_charts app/ChartBench.cpp)
    target_link_libraries(bench_charts PRIVATE veltrano_options veltrano_ui_windows
                                               benchmark::benchmark)
endif()
