# Previews of the embedded data: builds the generators' output and gathers their PNG
# previews (and the music's module and WAV rendering) in ./preview/.
.PHONY: assets-preview
assets-preview: build
	@mkdir -p preview
	@cp $(BUILD)/assets/preview/* preview/
	@echo "assets-preview: previews are in preview/"
