# CMake toolchain of the handheld binary: a static ARMv4T program for the GP2X's ARM920T
# on Linux 2.4, built with Debian's arm-none-eabi compiler on newlib (its default library
# set is ARMv4T in ARM state), the project's own entry point and system-call layer
# (hal/gp2x/linux24) and libmikmod compiled from Debian's source package.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VORLANE_GPE ON)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(VORLANE_GPE_CPU "-march=armv4t -mtune=arm920t -marm -mfloat-abi=soft")
# POSIX names (fileno, isatty, ...) in newlib's headers, as glibc shows them to C++.
string(APPEND VORLANE_GPE_CPU " -D_DEFAULT_SOURCE")
set(CMAKE_C_FLAGS_INIT "${VORLANE_GPE_CPU} -ffunction-sections -fdata-sections")
# No exceptions: the program throws none, and newlib's small C and C++ libraries (nano)
# abort where the full ones would throw, which keeps the unwinder (and its coprocessor
# register code) out of the binary.
set(CMAKE_CXX_FLAGS_INIT "${VORLANE_GPE_CPU} -ffunction-sections -fdata-sections -fno-exceptions")
set(CMAKE_ASM_FLAGS_INIT "${VORLANE_GPE_CPU}")
# One static ELF: no interpreter, no dynamic section, newlib's start files replaced by ours.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "--specs=nano.specs -static -nostartfiles -Wl,--gc-sections -Wl,--build-id=none")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
