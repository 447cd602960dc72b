// The composition: A minor at 120 beats per minute, a row per sixteenth, in sections that
// follow the show's parts.
#ifndef GEN_MUSIC_SCORE_H
#define GEN_MUSIC_SCORE_H

#include "it_module.h"

namespace music {

// First row of each section, and the row where the song ends. At 8 rows per second the
// sections begin at 0, 11, 21, 35, 47 and 67 s; the last chord has died away before the
// show ends at 82 s, and a silent second follows so that the player still runs then.
constexpr int SECTION_ROWS[] = {0, 88, 168, 280, 376, 536, 656, 664};
constexpr int SECTION_COUNT = int(sizeof(SECTION_ROWS) / sizeof(SECTION_ROWS[0])) - 1;

// Patterns (one per section) and the order list of the module.
void ComposeScore(itm::Module& module);

}  // namespace music

#endif  // GEN_MUSIC_SCORE_H
