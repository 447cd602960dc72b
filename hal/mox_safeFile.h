// Output files that are never left half written and never written through a symbolic
// link planted under their name (frame dumps, recordings).
#ifndef MOX_SAFEFILE_H
#define MOX_SAFEFILE_H

#include <cstddef>

// Writes nBytes from p as the file szName: first to a temporary file beside it, then
// renamed into place, so the name only ever holds a whole file. Refuses when szName is a
// symbolic link (errno ELOOP) or anything but a plain file (ENXIO). Returns 1 on success;
// 0 with errno set otherwise, leaving no temporary file behind.
int MOX_WriteWholeFile(const char* szName, const void* p, size_t nBytes);

// Writes nBytes from p as the new file szName, whole or not at all (written to a temporary
// file, then linked to the name; where the file system has no hard links, created under
// the name exclusively and written there, removed again if that fails). Fails with errno
// EEXIST when anything, a file or a link, already has the name: never replaces, never
// follows a link. Returns 1 or 0 as above.
int MOX_WriteNewFile(const char* szName, const void* p, size_t nBytes);

// Opens szName for writing from its start (created, or emptied if it exists), refusing
// a symbolic link in its place (errno ELOOP) and anything but a plain file (ENXIO; a FIFO
// is refused at once, never waited on). Returns a file descriptor, or -1.
int MOX_OpenOutputFile(const char* szName);

// Writes all nBytes to fd, going on after partial writes. Returns the number of bytes
// written, fewer than nBytes (errno set) when a write failed.
size_t MOX_WriteAll(int fd, const void* p, size_t nBytes);

// strerror, except that a refused link or non-regular file reads as such.
const char* MOX_FileErrorText(int nErr);

#endif  // MOX_SAFEFILE_H
