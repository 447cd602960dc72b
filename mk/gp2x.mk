# vorlane_gp2x on the simulated console (host builds). SIM_OUTPUT=lcd|ntsc|pal chooses the
# display state the firmware left; SIM_CLOCK=virtual plays the 82 s show as fast as it can
# (about 5 s on the LCD) instead of in real time.
SIM_OUTPUT ?= lcd
SIM_CLOCK ?=

.PHONY: run-gp2x-sim
run-gp2x-sim: deps
	@$(call build-only,vorlane_gp2x)
	@VORLANE_SIM_OUTPUT=$(SIM_OUTPUT) VORLANE_SIM_CLOCK=$(SIM_CLOCK) $(BUILD)/vorlane_gp2x
