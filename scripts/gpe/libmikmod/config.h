/* libmikmod's build settings for the handheld binary: newlib's C library, no threads, the
   no-sound driver only (the handheld's own output driver lives in the program). */
#define HAVE_FCNTL_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_LIMITS_H 1
#define HAVE_MEMCMP 1
#define HAVE_SNPRINTF 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_STRSTR 1
#define HAVE_UNISTD_H 1
#define MIKMOD_BUILD 1
#define DRV_NOS 1
