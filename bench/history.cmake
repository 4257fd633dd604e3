veltrano_bench(bench_history SOURCES history/ScanBench.cpp LINKS veltrano_program)
