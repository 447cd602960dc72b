# The handheld binary, one static ARMv4T ELF for the GP2X's Linux 2.4 (scripts/gpe/):
#   make gpe       $(BUILD)/gp2x/vorlane.gpe (stripped) for the SD card, after the
#                  instruction scan of the program; fetches libmikmod's Debian source
#                  package on first use
#   make gpe-test  the same program with the simulated console in place of the devices,
#                  played under qemu-arm on an ARMv4T core (ti925t) from the state of
#                  each of the show's outputs through the whole show, every frame compared
#                  with vorlane_desktop's (GPE_TEST_SECONDS=N plays N seconds per state
#                  instead), then the runtime's own system calls on the same core, and each
#                  state on the real-time clock, ended by SIGINT, SIGTERM and SIGHUP; last the
#                  whole show's sound through the handheld's sound driver into the simulated
#                  sound device, which must equal the recorder's and play in step with
#                  the clock
GPE_DIR := $(BUILD)/gp2x
GPE_TEST_SECONDS ?= 0

.PHONY: gpe gpe-sim gpe-test
gpe: build
	@scripts/gpe/build $(BUILD) device $(JOBS)
	@scripts/gpe/scan-binary $(GPE_DIR)/device/vorlane_gp2x
	@arm-none-eabi-strip -o $(GPE_DIR)/vorlane.gpe $(GPE_DIR)/device/vorlane_gp2x
	@echo "gpe: $(GPE_DIR)/vorlane.gpe, $$(stat -c %s $(GPE_DIR)/vorlane.gpe) bytes"

gpe-sim: build
	@scripts/gpe/build $(BUILD) sim $(JOBS)

gpe-test: gpe gpe-sim
	@for mode in $$(scripts/show-sheet modes); do out=$$(scripts/show-sheet output $$mode); \
	  GP2X_PROGRAM=$(GPE_DIR)/sim/vorlane_gp2x GP2X_RUNNER="qemu-arm -cpu ti925t" \
	    tests/tools/crosscheck.sh $(BUILD) $$out $$mode $(GPE_TEST_SECONDS) || exit 1; \
	done
	@tests/hal/gp2x/linux24/runtime_check.sh $(GPE_DIR)/sim/gp2x_runtime_check qemu-arm -cpu ti925t
	@tests/hal/gp2x/gp2x_signals.sh $(BUILD)/tests/frame_stream_summary $(GPE_DIR)/sim/vorlane_gp2x \
	  qemu-arm -cpu ti925t
	@tests/hal/gp2x/gp2x_sound.sh $(BUILD) $(GPE_DIR)/sim/vorlane_gp2x qemu-arm -cpu ti925t
