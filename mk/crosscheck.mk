# make crosscheck: the shipped vorlane_gp2x on the simulated console and vorlane_desktop,
# paced by its frame stream, play the whole show on one clock and one button script in
# display modes 0, 12 and 26; every presented frame must be identical (tests/tools/crosscheck.sh).
# On a difference both pictures are left as crosscheck_<mode>_<frame>_{desktop,handheld}.bmp
# in the current folder. CROSSCHECK_SECONDS limits the show (0: all of it).
CROSSCHECK_SECONDS ?= 0
CROSSCHECK_MODES ?= 0 12 26

.PHONY: crosscheck
crosscheck: build
	@for mode in $(CROSSCHECK_MODES); do \
	  case $$mode in 0) out=lcd;; 12) out=ntsc;; 26) out=pal;; *) echo "crosscheck: mode $$mode?"; exit 2;; esac; \
	  tests/tools/crosscheck.sh $(BUILD) $$out $$mode $(CROSSCHECK_SECONDS) || exit 1; \
	done
