# The Windows program's libraries, seen by the programs as PkgConfig::SDL12 and
# PkgConfig::MIKMOD like the host's:
# - SDL 1.2 as built by scripts/windows/build-sdl into VORLANE_WINDOWS_SDL: SDL.dll beside
#   the program. The program has its own main (no SDLmain, which would send the console
#   output to files).
# - libmikmod compiled here from Debian's source package (VORLANE_LIBMIKMOD_SOURCE) as
#   libmikmod.dll: the mixer, the module reader with its depackers, the Impulse Tracker
#   loader, the DirectSound and the no-sound drivers.
# Both are LGPL libraries, shipped as DLLs so that a user can replace them.
if(NOT EXISTS ${VORLANE_WINDOWS_SDL}/include/SDL/SDL.h)
  message(FATAL_ERROR "VORLANE_WINDOWS_SDL must name the Windows SDL 1.2 install (scripts/windows/build-sdl)")
endif()
add_library(PkgConfig::SDL12 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL12 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${VORLANE_WINDOWS_SDL}/include/SDL
  INTERFACE_LINK_LIBRARIES ${VORLANE_WINDOWS_SDL}/lib/libSDL.dll.a)

set(MM ${VORLANE_LIBMIKMOD_SOURCE})
if(NOT EXISTS ${MM}/include/mikmod.h)
  message(FATAL_ERROR "VORLANE_LIBMIKMOD_SOURCE must name libmikmod's unpacked source (scripts/gpe/fetch-libmikmod)")
endif()
file(GLOB MM_SOURCES ${MM}/mmio/*.c ${MM}/playercode/*.c ${MM}/depackers/*.c)
# A DLL resolves every reference: MikMod_RegisterAllLoaders names loaders left out here,
# and the program registers its one loader itself.
list(FILTER MM_SOURCES EXCLUDE REGEX "/mlreg\\.c$")
add_library(mikmod SHARED ${MM_SOURCES} ${MM}/loaders/load_it.c ${MM}/drivers/drv_ds.c
            ${MM}/drivers/drv_nos.c ${MM}/posix/strcasecmp.c)
set_target_properties(mikmod PROPERTIES OUTPUT_NAME mikmod PREFIX lib
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_compile_definitions(mikmod PRIVATE HAVE_CONFIG_H DLL_EXPORT)
target_include_directories(mikmod PRIVATE ${CMAKE_CURRENT_LIST_DIR}/libmikmod
                           PUBLIC ${MM}/include)
# Third-party code: its own warnings are not ours to mend.
target_compile_options(mikmod PRIVATE -w -O2)
target_link_libraries(mikmod PRIVATE dsound)
add_library(PkgConfig::MIKMOD INTERFACE IMPORTED)
set_target_properties(PkgConfig::MIKMOD PROPERTIES INTERFACE_LINK_LIBRARIES mikmod)
