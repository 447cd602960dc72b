/* libmikmod's build settings for the Windows program: mingw-w64's C library, Win32
   mutexes (no pthreads), the DirectSound driver and the no-sound driver. */
#define HAVE_FCNTL_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_LIMITS_H 1
#define HAVE_MALLOC_H 1
#define HAVE_MEMCMP 1
#define HAVE_SNPRINTF 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_STRSTR 1
#define HAVE_UNISTD_H 1
#define MIKMOD_BUILD 1
#define DRV_DS 1
#define DRV_NOS 1
