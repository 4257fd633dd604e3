veltrano_bench(bench_cards SOURCES cards/RecogniseBench.cpp LINKS veltrano_cards)
