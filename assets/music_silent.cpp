// No music module yet: the driver then runs the show silently.
#include "music.h"

const unsigned char g_MUSIC_MAIN[1] = {0};
const int g_nMUSIC_MAIN_LENGTH = 0;
