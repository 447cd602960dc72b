# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Further targets live in mk/*.mk, one file per area; every prerequisite one area adds to
# another's target is written here.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The packages of the show's own program; every other target installs all of scripts/deps/.
SHOW_DEPS := scripts/deps/base.txt scripts/deps/assets.txt

.PHONY: all deps deps-show configure build run test clean

all: build

deps:
	@scripts/install-deps

deps-show:
	@scripts/install-deps $(SHOW_DEPS)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Builds only the targets given, printing nothing but compiler messages or a failure.
# CMake is run once; the build system it makes runs it again by itself when a
# CMakeLists.txt changes.
build-only = { [ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null; } && \
	scripts/build-quiet $(BUILD) $(JOBS) $(1)

build: configure
	@scripts/build-quiet $(BUILD) $(JOBS) all

# The show, started as soon as its program is up to date.
run: deps-show
	@$(call build-only,vorlane_desktop)
	@$(BUILD)/vorlane_desktop

# Every test, ending on one summary of all of them.
test: build
	@scripts/run-tests $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD)

# make bench measures the demo parts too (mk/parts.mk) before the compositor (mk/bench.mk).
bench: bench-parts

-include mk/*.mk

# What make test needs from the areas, written here so that every prerequisite shows: the
# web page (mk/web.mk) and the Windows program with its test tools (mk/windows.mk), whose
# tests run among the others.
test: web windows $(WINDOWS_TEST_TOOLS)
