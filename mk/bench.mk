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

# make bench-gp2x: the handheld's frame budget. The simulated-console build of the handheld
# binary plays the comparison's button script without its volume keys (sound on; the menu
# opens and closes every ten seconds) under qemu-arm on an ARMv4T core with our TCG plugin
# (bench/gp2x/frame_cost.c, built against the plugin header of Debian's qemu source
# package, fetched on first use), once per output (LCD, NTSC, PAL). It prints per part
# the instructions, loads, stores, uncached video accesses and cache fills of a median
# frame, the low and high cycle estimates (median/p99/worst) against the frame's budget,
# the worst of the ten frames after the menu, and the three hottest functions of the
# part's Paint. BENCH_GP2X_SECONDS=N plays N seconds instead of the whole show, from
# BENCH_GP2X_START seconds on; BENCH_GP2X_OUTPUTS=lcd,pal picks outputs;
# BENCH_GP2X_KEEP=DIR keeps the raw counts.
BENCH_GP2X_SECONDS ?= 0
BENCH_GP2X_START ?= 0
BENCH_GP2X_OUTPUTS ?= lcd,ntsc,pal
BENCH_GP2X_KEEP ?=
.PHONY: bench-gp2x
bench-gp2x: gpe-sim
	@scripts/fetch-source $(BUILD)/deps qemu qemu-user
	@mkdir -p $(GPE_DIR)/bench
	@gcc -std=gnu11 -O2 -Wall -Wextra -shared -fPIC -I$(BUILD)/deps/qemu/include/qemu \
	  bench/gp2x/frame_cost.c -o $(GPE_DIR)/bench/frame_cost.so
	@python3 bench/gp2x/bench_gp2x.py $(GPE_DIR)/bench/frame_cost.so $(GPE_DIR)/sim/vorlane_gp2x \
	  --outputs $(BENCH_GP2X_OUTPUTS) --seconds $(BENCH_GP2X_SECONDS) --start $(BENCH_GP2X_START) \
	  $(if $(BENCH_GP2X_KEEP),--keep $(BENCH_GP2X_KEEP))
