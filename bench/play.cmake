veltrano_bench(bench_play SOURCES play/TickBench.cpp LINKS veltrano_program)
veltrano_bench(bench_capture_tick
    SOURCES
        play/CaptureTickBench.cpp
    LINKS
        veltrano_program
        veltrano_sim
        veltrano_platform_bridge
)
