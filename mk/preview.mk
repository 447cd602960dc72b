# make show-preview: records the whole show (vorlane_record, 10 frames a second) and draws
# preview/show.png, a contact sheet of one frame per second with the part starts marked,
# and preview/music.png, a spectrogram of its sound with the part starts marked.
.PHONY: show-preview
show-preview: configure
	@scripts/build-quiet $(BUILD) $(JOBS) vorlane_record
	@scripts/show-preview $(BUILD) preview
