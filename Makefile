# Two entry points for a fresh Debian machine:
#   make run   installs what is missing, builds and starts Veltrano
#   make test  installs what is missing, builds and runs every test
PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: deps build run test asan bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/app/veltrano

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	for b in build/$(PRESET)/bench/bench_*; do $$b; done

clean:
	rm -rf build
