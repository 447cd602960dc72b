# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Further targets live in mk/*.mk, one file per area; every prerequisite one area adds to
# another's target is written here.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds only the targets given, printing nothing but compiler messages or a failure.
# CMake is run once; the build system it makes runs it again by itself when a
# CMakeLists.txt changes.
build-only = { [ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null; } && \
	scripts/build-quiet $(BUILD) $(JOBS) $(1)

# The show, started as soon as its program is up to date.
run: deps
	@$(call build-only,vorlane_desktop)
	@$(BUILD)/vorlane_desktop

# Every test: the quick ones in parallel, then the long sanitizer runs, which say what
# they are doing as they go.
test: build web windows-test-short
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE long
	@scripts/ctest-long $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD)

# make test plays the short form of the web page test, so it builds the page (mk/web.mk),
# and the short Windows test under Wine (mk/windows.mk); make bench measures the demo parts
# too (mk/parts.mk) before the compositor (mk/bench.mk).
bench: bench-parts

-include mk/*.mk
