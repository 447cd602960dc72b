# The music module and its previews: $(BUILD)/assets/preview/vorlane_music.it (open it in
# a tracker or player) and vorlane_music.wav (libmikmod's mix at full player volume).
.PHONY: music-preview
music-preview: configure
	@scripts/build-quiet $(BUILD) $(JOBS) music_preview
	@ls -l $(BUILD)/assets/preview/vorlane_music.it $(BUILD)/assets/preview/vorlane_music.wav
