veltrano_bench(bench_sim SOURCES sim/SimulateBench.cpp LINKS veltrano_sim veltrano_program)
