.PHONY: bench
# Builds the benchmarks and runs the compositor one (prints compose / swscale per size).
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@$(BUILD)/bench_compose
