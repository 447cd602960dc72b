# vorlane_gp2x on the simulated console (host builds). SIM_OUTPUT=lcd|ntsc|pal chooses the
# display state the firmware left; SIM_CLOCK=virtual plays the 82 s show as fast as it can
# (about 5 s on the LCD) instead of in real time. With a display (and the real clock) the
# show plays in the simulated console's window; SIM_WINDOW=0 plays it without one.
SIM_OUTPUT ?= lcd
SIM_CLOCK ?=
SIM_WINDOW ?= $(if $(SIM_CLOCK),0,$(if $(DISPLAY)$(WAYLAND_DISPLAY),1,0))

.PHONY: run-gp2x-sim
run-gp2x-sim: deps
	@$(call build-only,vorlane_gp2x)
	@[ "$(SIM_WINDOW)" = 1 ] || echo "run-gp2x-sim: no window ($(if $(SIM_CLOCK),SIM_CLOCK=$(SIM_CLOCK),$(if $(DISPLAY)$(WAYLAND_DISPLAY),SIM_WINDOW=$(SIM_WINDOW),no display))): vorlane_gp2x plays the 82 s show on the simulated console$(if $(SIM_CLOCK), as fast as it can,), its frames go $(if $(VORLANE_SIM_DUMP),to BMP files at $(VORLANE_SIM_DUMP),nowhere (VORLANE_SIM_DUMP=DIR/NAME writes them as BMP files))"
	@VORLANE_SIM_OUTPUT=$(SIM_OUTPUT) VORLANE_SIM_CLOCK=$(SIM_CLOCK) \
	    VORLANE_SIM_WINDOW=$(filter 1,$(SIM_WINDOW)) $(BUILD)/vorlane_gp2x
