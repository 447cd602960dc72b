# make video: records the whole show (vorlane_record) and encodes vorlane.mp4 with ffmpeg:
# H.264 picture scaled up VIDEO_SCALE times with nearest-neighbour so the pixels stay
# crisp, AAC sound. The frame files are removed afterwards, also when a step fails or the
# run is interrupted (Ctrl-C, kill).
VIDEO_FPS   ?= 60
VIDEO_SCALE ?= 4
VIDEO_OUT   ?= vorlane.mp4
VIDEO_DIR   ?= $(BUILD)/video-frames

# An empty folder name would put the frames into the current folder and clean up in /.
ifneq ($(filter video,$(MAKECMDGOALS)),)
ifeq ($(strip $(VIDEO_DIR)),)
$(error VIDEO_DIR must name a folder for the frame files)
endif
endif

.PHONY: video
video: build
	@set -e; \
	clean() { rm -f "$(VIDEO_DIR)"/frame_*.bmp "$(VIDEO_DIR)"/frame_*.bmp.*~ \
	                "$(VIDEO_DIR)/vorlane.wav"; \
	          rmdir "$(VIDEO_DIR)" 2>/dev/null || true; }; \
	trap clean EXIT; trap 'exit 130' INT; trap 'exit 143' TERM; clean; \
	$(BUILD)/vorlane_record --out "$(VIDEO_DIR)" --fps $(VIDEO_FPS); \
	echo "video: encoding $(VIDEO_OUT)"; \
	ffmpeg -y -hide_banner -loglevel error -stats \
	  -framerate $(VIDEO_FPS) -i "$(VIDEO_DIR)/frame_%06d.bmp" -i "$(VIDEO_DIR)/vorlane.wav" \
	  -vf "scale=iw*$(VIDEO_SCALE):ih*$(VIDEO_SCALE):flags=neighbor" \
	  -c:v libx264 -crf 18 -pix_fmt yuv420p -c:a aac -b:a 192k -movflags +faststart \
	  "$(VIDEO_OUT)"; \
	echo "video: $(VIDEO_OUT) written"
