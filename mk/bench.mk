.PHONY: bench
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benches
