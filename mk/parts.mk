# Demo parts: instructions per Paint of each part under callgrind, in the show's LCD and PAL
# modes (MODES="0 12 26" adds NTSC), over PARTS_FRAMES frames spread across each part.
PARTS_FRAMES ?= 30
.PHONY: bench-parts
bench-parts: build
	@scripts/build-quiet $(BUILD) $(JOBS) bench_parts
	@bench/parts_callgrind.sh $(BUILD)/bench_parts $(PARTS_FRAMES)
