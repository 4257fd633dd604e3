# Two entry points for a fresh Debian machine:
#   make run   installs what is missing, builds and starts Veltrano
#   make test  installs what is missing, builds and runs every test
PRESET ?= dev
JOBS ?= $(shell nproc)
# The Wine checks mostly wait on the practice table's pace: more of them run at once.
WINE_JOBS ?= 3
# Warnings are errors where CI runs (it sets CI=true).
WERROR ?= $(if $(filter true,$(CI)),ON,OFF)

.PHONY: deps build run test asan bench win clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET) -DVELTRANO_WERROR=$(WERROR)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/app/veltrano

# The Wine checks (label wine) read the programs of the Windows cross-build; they run after the
# others.
test: build win
	ctest --preset $(PRESET) -j $(JOBS) -LE wine; unit=$$?; \
	ctest --preset $(PRESET) -j $(WINE_JOBS) -L wine; wine=$$?; \
	[ $$unit -eq 0 ] && [ $$wine -eq 0 ]

# Exhaustive checks (label slow) run in the optimised build only.
asan: deps
	cmake --preset asan -DVELTRANO_WERROR=$(WERROR)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE slow

bench: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	for b in build/$(PRESET)/bench/bench_*; do $$b; done

# veltrano-cli.exe, veltrano-bridge.exe, veltrano-practice.exe and the Qt-free libraries for
# 64-bit Windows, cross-built with Debian's mingw-w64.
win: deps
	cmake --preset win64
	cmake --build --preset win64 -j $(JOBS)

clean:
	rm -rf build
