# The show as a web page, in $(BUILD)/web: index.html and vorlane_web.js (the program with
# its WebAssembly inside; the page also works from a file:// address).
#   make web       builds the page (Emscripten; libmikmod from Debian's source package,
#                  fetched on first use); the embedded data comes from the native build
#   make web-test  plays the page in headless Chromium: a frame inside each of the six parts
#                  against the recorder's, the menu key, Escape and play again, the speed
.PHONY: web web-test
web: configure
	@scripts/install-deps scripts/deps/on-demand/web.txt
	@scripts/build-quiet $(BUILD) $(JOBS) vorlane_assets vorlane_record show_controls
	@scripts/web/build $(BUILD) $(JOBS)

web-test: web
	@python3 tests/web/page_test.py $(BUILD) --full
