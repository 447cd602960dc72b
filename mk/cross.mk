# ARM cross build of the handheld program for the handheld's ARM920T, in $(BUILD)/cross:
# Debian's arm-linux-gnueabi compiler and armel libraries unpacked into a sysroot there
# (scripts/cross/make-sysroot installs and fetches what is missing). The build's own
# generators run as their native twins from $(BUILD). CROSS_TARGET picks another program.
CROSS_DIR     := $(BUILD)/cross
CROSS_SYSROOT  = $(abspath $(CROSS_DIR)/sysroot)
CROSS_TARGET  ?= vorlane_gp2x

.PHONY: cross
cross: configure
	@scripts/cross/make-sysroot $(CROSS_SYSROOT)
	@cmake -S . -B $(CROSS_DIR)/build -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/scripts/cross/armel-toolchain.cmake \
	  -DVORLANE_ARMEL_SYSROOT=$(CROSS_SYSROOT) -DVORLANE_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(CROSS_DIR)/build -j $(JOBS) --target $(CROSS_TARGET)
	@file $(CROSS_DIR)/build/$(CROSS_TARGET)
