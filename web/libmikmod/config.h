/* libmikmod's build settings for the browser: Emscripten's C library, no threads, SDL's
   sound output (the browser's SDL 1.2). */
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
#define DRV_SDL 1
