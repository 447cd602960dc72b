// Builds the module: its title, speed, tempo and channel panning, the instruments and
// the score, serialised as an Impulse Tracker file.
#include "music_module.h"

#include "instruments.h"
#include "music_tempo.h"
#include "it_module.h"
#include "score.h"
#include "song.h"

namespace music {

std::vector<uint8_t> BuildMusicModule() {
    itm::Module module;
    module.title = "Vorlane by Kestrivon";
    module.nInitialSpeed = MUSIC_SPEED;
    module.nInitialTempo = MusicRowTempo(0);
    // Stereo placement 0 (left) .. 64 (right), in Channel order: drums and bass in the
    // middle, the three pad voices spread wide, lead and echo on opposite sides.
    module.channelPan = {32, 32, 36, 42, 26, 32, 16, 32, 48, 28, 42, 22, 44, 32, 28, 36, 32};
    AddInstruments(module);
    ComposeScore(module);
    return itm::Serialise(module);
}

}  // namespace music
