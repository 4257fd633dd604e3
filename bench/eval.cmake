veltrano_bench(bench_eval
    SOURCES
        eval/EvaluatorBench.cpp
        eval/OddsBench.cpp
    LINKS
        veltrano_eval
)
