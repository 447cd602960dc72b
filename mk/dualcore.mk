# The mailbox test under ThreadSanitizer, built in $(BUILD)/tsan.
.PHONY: tsan
tsan: configure
	@cmake -DSOURCE_DIR=$(CURDIR) -DBINARY_DIR=$(abspath $(BUILD))/tsan -P tests/second_core/tsan/mailbox.cmake
