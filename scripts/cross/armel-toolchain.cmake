# CMake toolchain of the ARM cross build: Linux on the handheld's ARM920T (ARMv4T), with
# Debian's arm-linux-gnueabi compiler and the armel libraries that make-sysroot unpacked
# into VORLANE_ARMEL_SYSROOT.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv4t)

if(NOT VORLANE_ARMEL_SYSROOT)
  set(VORLANE_ARMEL_SYSROOT $ENV{VORLANE_ARMEL_SYSROOT})
endif()
if(NOT IS_DIRECTORY "${VORLANE_ARMEL_SYSROOT}")
  message(FATAL_ERROR "VORLANE_ARMEL_SYSROOT must name the sysroot made by scripts/cross/make-sysroot")
endif()
# Kept for the compiler checks, which read the toolchain file again.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORLANE_ARMEL_SYSROOT VORLANE_NATIVE_BUILD)

set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_SYSROOT ${VORLANE_ARMEL_SYSROOT})
set(CMAKE_C_FLAGS_INIT "-march=armv4t -mtune=arm920t")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4t -mtune=arm920t")
# Libraries that the linked ones need in turn are found in the sysroot too.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${VORLANE_ARMEL_SYSROOT}/lib/arm-linux-gnueabi -Wl,-rpath-link,${VORLANE_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi")

set(CMAKE_FIND_ROOT_PATH ${VORLANE_ARMEL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
# Headers come from the sysroot first; data files (the generators' fonts) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${VORLANE_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${VORLANE_ARMEL_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VORLANE_ARMEL_SYSROOT})

# Programs of the cross build run through run-arm: the build's generators as their native
# twins from VORLANE_NATIVE_BUILD when that names the native build, the rest under qemu-arm.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/run-arm;${VORLANE_NATIVE_BUILD};${CMAKE_BINARY_DIR};${VORLANE_ARMEL_SYSROOT})
