# make video: records the whole show and encodes vorlane.mp4 (scripts/make-video): the
# frames stream from the recorder into ffmpeg through a pipe, no frame files are written.
VIDEO_FPS     ?= 60
VIDEO_SCALE   ?= 4
VIDEO_OUT     ?= vorlane.mp4
VIDEO_DIR     ?= $(BUILD)/video-work
VIDEO_SECONDS ?=

# An empty name would put the work files into the current folder and clean up there.
ifneq ($(filter video,$(MAKECMDGOALS)),)
ifeq ($(strip $(VIDEO_DIR)),)
$(error VIDEO_DIR must name a folder for the work files)
endif
ifeq ($(strip $(VIDEO_OUT)),)
$(error VIDEO_OUT must name the video file)
endif
endif

# exec: the script takes the shell's place, so a kill of make (which signals its child)
# reaches the script, which stops the recording and the encoder.
.PHONY: video
video: deps
	@$(call build-only,vorlane_record)
	@VIDEO_FPS="$(VIDEO_FPS)" VIDEO_SCALE="$(VIDEO_SCALE)" VIDEO_SECONDS="$(VIDEO_SECONDS)" \
	  exec scripts/make-video "$(BUILD)/vorlane_record" "$(VIDEO_OUT)" "$(VIDEO_DIR)"
