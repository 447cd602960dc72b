#include "main940t.h"

void MOX_Arm940T_Main(uintptr_t /*ulCmd*/) {}
