veltrano_bench(bench_handhistory SOURCES handhistory/ImportBench.cpp
    LINKS veltrano_handhistory veltrano_sim veltrano_profiles veltrano_ui)
