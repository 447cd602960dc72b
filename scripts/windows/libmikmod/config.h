/* libmikmod's build settings for the Windows program: the handheld binary's, whose C
   library headers mingw-w64 has as well, plus malloc.h, Win32 mutexes (HAVE_PTHREAD stays
   unset) and the DirectSound driver. */
#include "../../gpe/libmikmod/config.h"
#define HAVE_MALLOC_H 1
#define DRV_DS 1
