# The Windows program, cross-built here with mingw-w64 (scripts/windows/):
#   make windows       $(BUILD)/windows/vorlane/ (vorlane_desktop.exe, SDL.dll,
#                      libmikmod.dll, README.txt) and $(BUILD)/windows/vorlane-windows.zip;
#                      SDL 1.2 and libmikmod are built from Debian's source packages on
#                      first use; the embedded data comes from the native build
#   make windows-test  the program under Wine (its own prefix, X server and sound server in
#                      $(BUILD)/windows/test): the command line, the file writer, every
#                      frame of 3 s inside each of the six parts against the Linux
#                      program's, Escape, the close button, Ctrl-C, a screenshot, and the
#                      sound through DirectSound against the recorder's
#   make windows-bench the figures: start-up time to the first frame under Wine, and the
#                      processor time of the program under Wine against the Linux program's
#                      in a window of the same size
# make test builds the program and runs the short form of the test (three parts for 1 s
# each) among its tests, as windows_program.
.PHONY: windows windows-test windows-test-short windows-bench
windows: configure
	@scripts/install-deps scripts/deps/on-demand/windows.txt
	@cmake --build $(BUILD) -j $(JOBS) --target vorlane_assets >/dev/null
	@scripts/windows/build $(BUILD) $(JOBS)

# The test's helper that presses keys and the close button of the program's window.
$(BUILD)/windows/winpoke.exe: tests/windows/winpoke.c | windows
	@x86_64-w64-mingw32-gcc-posix -O2 -Wall -o $@ $<

# The Windows form of the output-file module on its own.
$(BUILD)/windows/safefile_test.exe: tests/windows/safefile_test.cpp hal/mox_safeFile_win32.cpp \
		hal/mox_safeFile_common.cpp hal/mox_safeFile.h | windows
	@x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -static -Ihal -o $@ $(filter %.cpp,$^)

WINDOWS_TEST_TOOLS := $(BUILD)/windows/winpoke.exe $(BUILD)/windows/safefile_test.exe

windows-test: windows $(WINDOWS_TEST_TOOLS)
	@cmake --build $(BUILD) -j $(JOBS) --target vorlane_desktop vorlane_gp2x vorlane_record >/dev/null
	@python3 tests/windows/windows_test.py $(BUILD) --full

windows-bench: windows $(WINDOWS_TEST_TOOLS)
	@cmake --build $(BUILD) -j $(JOBS) --target vorlane_desktop >/dev/null
	@python3 tests/windows/windows_test.py $(BUILD) --measure

windows-test-short: windows $(WINDOWS_TEST_TOOLS)
	@cmake --build $(BUILD) -j $(JOBS) --target vorlane_desktop vorlane_gp2x vorlane_record >/dev/null
	@python3 tests/windows/windows_test.py $(BUILD)
