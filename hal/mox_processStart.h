// What every program of the tree does first, before it opens anything.
#ifndef MOX_PROCESSSTART_H
#define MOX_PROCESSSTART_H

// Makes the standard streams safe to use: a closed standard input, output or error is
// opened on /dev/null, so no file the program opens later takes descriptor 0, 1 or 2 and
// receives text meant for the terminal; and writing into a pipe whose reader is gone, or
// past the file-size limit, fails like any other write (EPIPE, EFBIG) instead of killing
// the program, so it can say so and shut down normally.
void MOX_ProcessStart();

#endif  // MOX_PROCESSSTART_H
