# The second CPU's image: the boot stub and the mailbox consumer with its command handler
# and sprite job, compiled for the ARM940T with no start files and no library, linked at
# address 0 and turned into a flat binary, then embedded as data (g_uc940TImage) in the
# library second_core_image that the handheld program links.
find_program(VORLANE_ARM_EABI_GCC arm-none-eabi-gcc)
find_program(VORLANE_ARM_EABI_GXX arm-none-eabi-g++)
find_program(VORLANE_ARM_EABI_OBJCOPY arm-none-eabi-objcopy)
if(NOT VORLANE_ARM_EABI_GCC OR NOT VORLANE_ARM_EABI_GXX OR NOT VORLANE_ARM_EABI_OBJCOPY)
  # Only the handheld program carries the image; the desktop show builds without it.
  if(VORLANE_GPE)
    message(FATAL_ERROR "arm-none-eabi-gcc is missing: run scripts/install-deps")
  endif()
  message(STATUS "arm-none-eabi-gcc is not installed: no handheld program (make test installs it)")
  return()
endif()

set(ARM940T_DIR ${CMAKE_CURRENT_BINARY_DIR}/arm940t)
# Where the second CPU sees the dual-core memory: written once, in the mailbox header, and
# handed from there to the start-up code and the linker script.
file(STRINGS ${PROJECT_SOURCE_DIR}/hal/mox_dualCore.h ARM940T_BASE_LINE
     REGEX "MOX_DUALCORE_940_BASE = 0x[0-9A-Fa-f]+;")
string(REGEX MATCH "0x[0-9A-Fa-f]+" ARM940T_DUALCORE_BASE "${ARM940T_BASE_LINE}")
if(NOT ARM940T_DUALCORE_BASE)
  message(FATAL_ERROR "MOX_DUALCORE_940_BASE not found in hal/mox_dualCore.h")
endif()
set(ARM940T_CPU -mcpu=arm940t -marm)
# Freestanding, and no pattern that gcc would turn into a library call (memset, memcpy):
# the link below has no library to take one from.
set(ARM940T_CXXFLAGS ${ARM940T_CPU} -std=c++17 -O2 -ffreestanding -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-tree-loop-distribute-patterns -ffunction-sections
    -fdata-sections -Wall -Wextra -Werror
    -I${CMAKE_CURRENT_SOURCE_DIR} -I${PROJECT_SOURCE_DIR}/hal -I${PROJECT_SOURCE_DIR}/show)
set(ARM940T_LDFLAGS ${ARM940T_CPU} -nostartfiles -nostdlib -Wl,--gc-sections
    -Wl,--defsym=MOX_DUALCORE_940_BASE=${ARM940T_DUALCORE_BASE}
    -T ${CMAKE_CURRENT_SOURCE_DIR}/arm940t.ld -Wl,-Map=${ARM940T_DIR}/arm940t.map)

add_custom_command(
  OUTPUT ${ARM940T_DIR}/arm940t.bin ${ARM940T_DIR}/arm940t.elf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ARM940T_DIR}
  COMMAND ${VORLANE_ARM_EABI_GCC} ${ARM940T_CPU} -DMOX_DUALCORE_940_BASE=${ARM940T_DUALCORE_BASE}
          -c ${CMAKE_CURRENT_SOURCE_DIR}/boot940t.S
          -o ${ARM940T_DIR}/boot940t.o
  COMMAND ${VORLANE_ARM_EABI_GXX} ${ARM940T_CXXFLAGS} -c ${CMAKE_CURRENT_SOURCE_DIR}/main940t.cpp
          -o ${ARM940T_DIR}/main940t.o
  COMMAND ${VORLANE_ARM_EABI_GXX} ${ARM940T_LDFLAGS} ${ARM940T_DIR}/boot940t.o
          ${ARM940T_DIR}/main940t.o -o ${ARM940T_DIR}/arm940t.elf
  COMMAND ${VORLANE_ARM_EABI_OBJCOPY} -O binary ${ARM940T_DIR}/arm940t.elf
          ${ARM940T_DIR}/arm940t.bin
  DEPENDS boot940t.S main940t.cpp main940t.h spriteCopy.h arm940t.ld ${PROJECT_SOURCE_DIR}/hal/mox_dualCore.h
          ${PROJECT_SOURCE_DIR}/show/show_sheet.h
  COMMENT "Building the ARM940T image"
  VERBATIM)

set(ARM940T_IMAGE_SOURCE ${ARM940T_DIR}/arm940t_image.cpp)
add_custom_command(
  OUTPUT ${ARM940T_IMAGE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${ARM940T_DIR}/arm940t.bin -DOUTPUT=${ARM940T_IMAGE_SOURCE}
          -DHEADER=arm940t_image.h -DARRAY=g_uc940TImage -DSIZE=g_ul940TImageSize
          -P ${PROJECT_SOURCE_DIR}/tools/embed_binary/embed_binary.cmake
  DEPENDS ${ARM940T_DIR}/arm940t.bin ${PROJECT_SOURCE_DIR}/tools/embed_binary/embed_binary.cmake
  COMMENT "Embedding the ARM940T image"
  VERBATIM)

add_library(second_core_image STATIC ${ARM940T_IMAGE_SOURCE})
target_include_directories(second_core_image PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
