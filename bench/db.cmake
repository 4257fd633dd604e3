veltrano_bench(bench_db SOURCES db/DataBench.cpp LINKS veltrano_history veltrano_db)
