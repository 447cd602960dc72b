.PHONY: bench
# Builds the benchmarks and runs the compositor one (prints compose / swscale per size).
bench: build
	@scripts/build-quiet $(BUILD) $(JOBS) benches
	@$(BUILD)/bench_compose

# Processor use of the two windows while they play, on a virtual 1920 x 1080 X server: 10 s
# of the plasma each (WINDOW_SECONDS=N), as a share of one core. Not part of make bench:
# other load on the machine moves the figure, so run it on a quiet one.
WINDOW_SECONDS ?= 10
.PHONY: bench-window
bench-window: deps
	@$(call build-only,vorlane_desktop vorlane_gp2x)
	@bench/window_cpu.sh $(BUILD)/vorlane_desktop $(WINDOW_SECONDS) --start 25
	@VORLANE_SIM_WINDOW=1 bench/window_cpu.sh $(BUILD)/vorlane_gp2x $(WINDOW_SECONDS) --start 25
