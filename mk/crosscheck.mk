# make crosscheck: vorlane_gp2x's driver on the simulated console and vorlane_desktop's
# play the whole show on one clock and one button script in display modes 0, 12 and 26;
# every presented frame must be identical. On a difference both pictures are left in
# $(BUILD) as crosscheck_<mode>_<frame>_{desktop,handheld}.bmp. CROSSCHECK_SECONDS limits
# the show (0: all of it).
CROSSCHECK_SECONDS ?= 0
CROSSCHECK_MODES ?= 0 12 26

.PHONY: crosscheck
crosscheck: build
	@cd $(BUILD) && bash -c 'set -e -o pipefail; for mode in $(CROSSCHECK_MODES); do \
	  ./crosscheck_gp2x $$mode $(CROSSCHECK_SECONDS) 2>/dev/null | \
	    ./crosscheck_desktop $$mode $(CROSSCHECK_SECONDS) | grep -v "^Hardware"; \
	done'
