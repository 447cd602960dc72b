# Reliability runs (tests/reliability/reliability.sh): sanitizers, valgrind, fuzzing and the
# soak of the controls. The sanitizer and fuzz builds live in $(SAN_BUILD), built by clang.
SAN_BUILD    ?= $(BUILD)/sanitize
FUZZ_SECONDS ?= 60
SOAK_FRAMES  ?= 100000
SOAK_SEED    ?= 1
VALGRIND_FRAME_MS ?= 16

.PHONY: asan valgrind fuzz soak

# Everything built with AddressSanitizer and UndefinedBehaviorSanitizer; the test suite and
# the whole show in each of the show's display modes.
asan: configure
	@JOBS=$(JOBS) tests/reliability/reliability.sh asan $(SAN_BUILD)

# The whole desktop show under valgrind's memcheck; the virtual clock moves
# VALGRIND_FRAME_MS per frame (a larger step plays the same timeline in fewer frames).
valgrind: build
	@tests/reliability/reliability.sh valgrind $(BUILD) $(VALGRIND_FRAME_MS)

# Every fuzz target for FUZZ_SECONDS; found inputs are kept in $(SAN_BUILD)/fuzz-artifacts.
fuzz: configure
	@JOBS=$(JOBS) tests/reliability/reliability.sh fuzz $(SAN_BUILD) $(FUZZ_SECONDS)

# SOAK_FRAMES random button masks through the driver loop, checked after every frame.
soak: build
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VORLANE_SOAK_FRAMES=$(SOAK_FRAMES) \
	  VORLANE_SOAK_SEED=$(SOAK_SEED) $(BUILD)/tests/test_soak --gtest_brief=1
