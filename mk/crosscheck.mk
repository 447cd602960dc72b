# make crosscheck: the shipped vorlane_gp2x on the simulated console and vorlane_desktop,
# paced by its frame stream, play the whole show on one clock and one button script in
# the show's display modes (scripts/show-sheet modes); every presented frame must be
# identical (tests/tools/crosscheck.sh).
# On a difference both pictures are left as crosscheck_<mode>_<frame>_{desktop,handheld}.bmp
# in the current folder. CROSSCHECK_SECONDS limits the show (0: all of it).
CROSSCHECK_SECONDS ?= 0
CROSSCHECK_MODES ?= $(shell scripts/show-sheet modes)

.PHONY: crosscheck
crosscheck: build
	@for mode in $(CROSSCHECK_MODES); do \
	  out=$$(scripts/show-sheet output $$mode) || { echo "crosscheck: mode $$mode?"; exit 2; }; \
	  tests/tools/crosscheck.sh $(BUILD) $$out $$mode $(CROSSCHECK_SECONDS) || exit 1; \
	done
