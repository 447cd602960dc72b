.PHONY: bench
# Builds the benchmarks and runs the compositor one (prints compose / swscale per size).
bench: build
	@scripts/build-quiet $(BUILD) $(JOBS) benches
	@$(BUILD)/bench_compose
