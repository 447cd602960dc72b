// The second core's program: the command handler run for every mailbox command.
#ifndef MAIN940T_H
#define MAIN940T_H

#include <cstdint>

// Runs one command; 0 asks for the default job.
void MOX_Arm940T_Main(uintptr_t ulCmd);

#endif  // MAIN940T_H
