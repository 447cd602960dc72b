# ARM cross build of the handheld program for the handheld's ARM920T, in $(BUILD)/cross:
# Debian's arm-linux-gnueabi compiler and armel libraries unpacked into a sysroot there
# (scripts/cross/make-sysroot installs and fetches what is missing). The build's own
# generators run as their native twins from $(BUILD).
#   make cross       $(BUILD)/cross/build/vorlane_gp2x for the handheld itself
#                    (CROSS_TARGET picks another program of the tree)
#   make cross-test  the same program with the simulated console linked in, played under
#                    qemu-arm through the whole show from the LCD, NTSC and PAL states
CROSS_DIR     := $(BUILD)/cross
CROSS_SYSROOT  = $(abspath $(CROSS_DIR)/sysroot)
CROSS_TARGET  ?= vorlane_gp2x
CROSS_CMAKE    = cmake -S . -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/scripts/cross/armel-toolchain.cmake \
  -DVORLANE_ARMEL_SYSROOT=$(CROSS_SYSROOT) -DVORLANE_NATIVE_BUILD=$(abspath $(BUILD))

.PHONY: cross-sysroot cross cross-test
cross-sysroot: configure
	@scripts/cross/make-sysroot $(CROSS_SYSROOT)

cross: cross-sysroot
	@$(CROSS_CMAKE) -B $(CROSS_DIR)/build -DVORLANE_GP2X_SIMULATED=OFF >/dev/null
	@cmake --build $(CROSS_DIR)/build -j $(JOBS) --target $(CROSS_TARGET)
	@file $(CROSS_DIR)/build/$(CROSS_TARGET)
	@if find $(CROSS_DIR)/build -name '*.a' -exec arm-linux-gnueabi-readelf -A {} + | \
	    grep 'Tag_CPU_arch:' | grep -qv 'v4T$$'; then \
	  echo "cross: the program's own code needs more than ARMv4T"; exit 1; fi

cross-test: cross
	@$(CROSS_CMAKE) -B $(CROSS_DIR)/sim -DVORLANE_GP2X_SIMULATED=ON >/dev/null
	@cmake --build $(CROSS_DIR)/sim -j $(JOBS) --target vorlane_gp2x
	@scripts/cross/play-show $(CROSS_SYSROOT) $(CROSS_DIR)/sim/vorlane_gp2x
