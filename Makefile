# Two entry points for a fresh Debian machine:
#   make run   installs what is missing, builds and starts Veltrano
#   make test  installs what is missing, builds and runs every test
PRESET ?= dev
JOBS ?= $(shell nproc)
# Warnings are errors where CI runs (it sets CI=true).
WERROR ?= $(if $(filter true,$(CI)),ON,OFF)
# Unity builds compile a few sources as one: a whole build takes half the time. UNITY=OFF gives
# one object per source, quicker to rebuild after a change to one file.
UNITY ?= ON

.PHONY: deps build run run-wine install test asan bench win clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET) -DVELTRANO_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=$(UNITY)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/app/veltrano

# Installs veltrano and veltrano-cli, the help pages, a desktop entry and an icon under PREFIX
# (by default ~/.local, where the desktop's menus look without root).
PREFIX ?= $(HOME)/.local
install: build
	cmake --install build/$(PRESET) --prefix $(PREFIX)

# Veltrano reading a poker client that runs in Wine (WINEPREFIX, else ~/.wine), through the bridge.
run-wine: build win
	VELTRANO_BRIDGE=$(CURDIR)/build/win64/src/platform/win32/veltrano-bridge.exe \
	    ./build/$(PRESET)/src/app/veltrano --desktop wine

# The Wine checks (label wine) read the programs of the Windows cross-build; they run after the
# others.
test: build win
	ctest --preset $(PRESET) -j $(JOBS) -LE wine; unit=$$?; \
	ctest --preset $(PRESET) -j $(JOBS) -L wine; wine=$$?; \
	[ $$unit -eq 0 ] && [ $$wine -eq 0 ]

# Exhaustive checks (label slow) run in the optimised build only.
asan: deps
	cmake --preset asan -DVELTRANO_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=$(UNITY)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE slow

bench: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	for b in build/$(PRESET)/bench/bench_*; do $$b; done

# veltrano-cli.exe, veltrano-bridge.exe, veltrano-practice.exe and the Qt-free libraries for
# 64-bit Windows, cross-built with Debian's mingw-w64.
win: deps
	cmake --preset win64 -DCMAKE_UNITY_BUILD=$(UNITY)
	cmake --build --preset win64 -j $(JOBS)

clean:
	rm -rf build
