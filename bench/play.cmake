veltrano_bench(bench_play SOURCES play/TickBench.cpp LINKS veltrano_program)
