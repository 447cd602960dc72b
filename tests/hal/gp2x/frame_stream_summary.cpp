// frame_stream_summary STREAM: one line about a frame stream, for scripts that check what a
// program presented: "frames N first F last L lit K backwards B", with F and L the clock of
// the first and the last frame (ms), K the frames with any pixel that is not black, and B
// the frames whose clock is below the one before. Status 1 for a broken stream.
#include <cstdio>
#include <vector>

#include "mox_frameStream.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_stream_summary STREAM\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<uint8_t> records, pixels;
    MOX_StreamFrameHeader hdr{};
    unsigned nFrames = 0, nLit = 0, nBackwards = 0;
    uint32_t ulFirst = 0, ulLast = 0;
    int nRead;
    while ((nRead = MOX_StreamReadHeader(f, &hdr)) == MOX_STREAM_FRAME) {
        if (!MOX_StreamReadBody(f, hdr, &records, &pixels)) {
            nRead = MOX_STREAM_BAD;
            break;
        }
        if (nFrames == 0) ulFirst = hdr.ulTimeMs;
        if (nFrames && hdr.ulTimeMs < ulLast) ++nBackwards;
        ulLast = hdr.ulTimeMs;
        for (uint8_t b : pixels)
            if (b) {
                ++nLit;
                break;
            }
        ++nFrames;
    }
    std::fclose(f);
    std::printf("frames %u first %u last %u lit %u backwards %u\n", nFrames, unsigned(ulFirst),
                unsigned(ulLast), nLit, nBackwards);
    if (nRead == MOX_STREAM_BAD) {
        std::fprintf(stderr, "frame_stream_summary: %s: broken after %u frames\n", argv[1], nFrames);
        return 1;
    }
    return 0;
}
