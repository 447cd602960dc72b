# libmikmod for the handheld binary, compiled from Debian's source package (the host's
# version, unpacked by scripts/gpe/fetch-libmikmod into VORLANE_LIBMIKMOD_SOURCE) with the
# handheld toolchain: the mixer, the module reader with its depackers, the Impulse Tracker
# loader and the no-sound driver. Programs see it as PkgConfig::MIKMOD, like the host's.
set(MM ${VORLANE_LIBMIKMOD_SOURCE})
if(NOT EXISTS ${MM}/include/mikmod.h)
  message(FATAL_ERROR "VORLANE_LIBMIKMOD_SOURCE must name libmikmod's unpacked source (scripts/gpe/fetch-libmikmod)")
endif()
file(GLOB MM_SOURCES ${MM}/mmio/*.c ${MM}/playercode/*.c ${MM}/depackers/*.c)
add_library(mikmod_gpe STATIC ${MM_SOURCES} ${MM}/loaders/load_it.c ${MM}/drivers/drv_nos.c
            ${MM}/posix/strcasecmp.c)
target_compile_definitions(mikmod_gpe PRIVATE HAVE_CONFIG_H)
target_include_directories(mikmod_gpe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/libmikmod
                           PUBLIC ${MM}/include)
# Third-party code: its own warnings are not ours to mend.
target_compile_options(mikmod_gpe PRIVATE -w -O2)
add_library(PkgConfig::MIKMOD INTERFACE IMPORTED)
set_target_properties(PkgConfig::MIKMOD PROPERTIES INTERFACE_LINK_LIBRARIES mikmod_gpe)
