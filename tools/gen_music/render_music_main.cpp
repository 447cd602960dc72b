// render_music: mixes a module the way the show plays it and writes a WAV file to listen
// to. Usage: render_music <module.it> <out.wav> [player volume 0..128, default 128]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "music_render.h"

namespace {

// Writes the lowest byte first whatever the host's byte order, as WAV requires: 88200 (0x15888) in
// four bytes goes out as 88 58 01 00.
void Put(std::ofstream& out, uint32_t n, int nBytes) {
    for (int i = 0; i < nBytes; ++i) out.put(char((n >> (8 * i)) & 0xFF));
}

// The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of the format chunk and 8
// of the data header make 36, plus the samples. The samples go out in the order they were mixed,
// left before right.
bool WriteWav(const std::string& path, const std::vector<int16_t>& mix) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t ulData = uint32_t(mix.size() * 2);
    const int nBlock = music::MIX_CHANNELS * 2;
    out.write("RIFF", 4);
    Put(out, 36 + ulData, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, music::MIX_CHANNELS, 2);
    Put(out, music::MIX_RATE, 4);
    Put(out, uint32_t(music::MIX_RATE * nBlock), 4);
    Put(out, uint32_t(nBlock), 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, ulData, 4);
    for (int16_t s : mix) Put(out, uint16_t(s), 2);
    // A failed open or write leaves the stream in a failed state that later writes do not clear,
    // so one test at the end covers them.
    return bool(out);
}

}  // namespace

// Exit code 2 means bad arguments, 1 a module that cannot be played or a WAV that cannot be
// written.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <module.it> <out.wav> [volume 0..128]\n", argv[0]);
        return 2;
    }
    const int nVolume = argc == 4 ? std::atoi(argv[3]) : 128;
    if (nVolume < 0 || nVolume > 128) {
        std::fprintf(stderr, "render_music: volume must be 0..128\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> module{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
    std::vector<int16_t> mix;
    // Bounds a module that loops for ever: 600 s is 26,460,000 samples, about 53 MB.
    constexpr double MAX_SECONDS = 600.0;
    // A file that cannot be opened reads as empty and ends here too, before libmikmod is started.
    if (module.empty() ||
        !music::RenderWithMikMod(module.data(), int(module.size()), nVolume, MAX_SECONDS, mix)) {
        std::fprintf(stderr, "render_music: libmikmod cannot play %s\n", argv[1]);
        return 1;
    }
    if (!WriteWav(argv[2], mix)) {
        std::fprintf(stderr, "render_music: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
