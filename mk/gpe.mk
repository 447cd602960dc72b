# The handheld binary, one static ARMv4T ELF for the GP2X's Linux 2.4:
#   make gpe       $(BUILD)/gp2x/vorlane.gpe (stripped) for the SD card; fetches libmikmod's
#                  Debian source package on first use (scripts/gpe/fetch-libmikmod)
#   make gpe-test  the same program with the simulated console in place of the devices,
#                  played under qemu-arm on an ARMv4T core (ti925t) from the LCD, NTSC and
#                  PAL states through the whole show, every frame compared with the desktop
#                  driver's; then the instruction scan of the handheld binary
#                  (GPE_TEST_SECONDS=N plays N seconds per state instead)
GPE_DIR := $(BUILD)/gp2x
GPE_TEST_SECONDS ?= 0
GPE_CMAKE = cmake -S . -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/scripts/gpe/toolchain.cmake \
  -DVORLANE_NATIVE_BUILD=$(abspath $(BUILD)) \
  -DVORLANE_LIBMIKMOD_SOURCE=$(abspath $(GPE_DIR))/deps/libmikmod

.PHONY: gpe gpe-sim gpe-test gpe-libmikmod
gpe-libmikmod: deps
	@scripts/gpe/fetch-libmikmod $(GPE_DIR)/deps

# The generators of the embedded data run from the native build.
gpe: build gpe-libmikmod
	@$(GPE_CMAKE) -B $(GPE_DIR)/device -DVORLANE_GP2X_SIMULATED=OFF >/dev/null
	@cmake --build $(GPE_DIR)/device -j $(JOBS) --target vorlane_gp2x
	@arm-none-eabi-strip -o $(GPE_DIR)/vorlane.gpe $(GPE_DIR)/device/vorlane_gp2x
	@scripts/gpe/scan-binary $(GPE_DIR)/device/vorlane_gp2x
	@echo "gpe: $(GPE_DIR)/vorlane.gpe, $$(stat -c %s $(GPE_DIR)/vorlane.gpe) bytes"

gpe-sim: build gpe-libmikmod
	@$(GPE_CMAKE) -B $(GPE_DIR)/sim -DVORLANE_GP2X_SIMULATED=ON >/dev/null
	@cmake --build $(GPE_DIR)/sim -j $(JOBS) --target vorlane_gp2x

gpe-test: gpe gpe-sim
	@for run in "lcd 0" "ntsc 12" "pal 26"; do set -- $$run; \
	  GP2X_RUNNER="qemu-arm -cpu ti925t" tests/crosscheck.sh $(GPE_DIR)/sim/vorlane_gp2x $(BUILD)/crosscheck_desktop \
	    $$1 $$2 $(GPE_TEST_SECONDS) || exit 1; \
	done
