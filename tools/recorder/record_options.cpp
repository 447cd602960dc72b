// vorlane_record's command line, and the names of the files it writes.
#include "record_options.h"

#include <getopt.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmdline.h"
#include "show_sheet.h"

namespace {
// Turns the command line into a RecordOptions and decides which file names count as a recording's
// own. The parser checks each option as it is scanned and stops at the first bad one, so the
// result is complete only when -1 comes back; any other value is the exit status the program ends
// with. The name test keeps no state and must accept the frame and sound names a recording writes,
// because its caller deletes the files it accepts.
constexpr const char* kUsage =
    "Usage: vorlane_record --out DIR [options]\n"
    "Plays the whole show headless on a virtual clock at a fixed frame rate and writes\n"
    "every frame and the music, in step with each other, for encoding into a video.\n"
    "The whole show at 60 fps is %u frames, about 1.1 GB.\n"
    "\n"
    "Options:\n"
    "  -o, --out DIR     output folder (required), created with its parents if missing.\n"
    "                    Frames go to DIR/frame_000000.bmp, DIR/frame_000001.bmp, ...\n"
    "                    (320 x 240, 24-bit) and the music to DIR/vorlane.wav (16-bit\n"
    "                    stereo PCM). Files of an earlier recording there (frame_*.bmp\n"
    "                    numbered as above, vorlane.wav) are removed first; other files\n"
    "                    are left alone. A symbolic link under one of those names is\n"
    "                    refused, never written through.\n"
    "      --fps N       frames per second of the recording, 1 to 1000 (default: 60)\n"
    "      --seconds S   record only S seconds of the show, a decimal number\n"
    "                    (default: to its end)\n"
    "      --start S     start S seconds into the show, %s (default: 0)\n"
    "  -h, --help        show this text and exit\n"
    "\n"
    "Progress is shown on standard error. Ctrl-C or SIGTERM stops the recording cleanly:\n"
    "the frames so far and their sound stay usable. Exit status: 0 when every frame and\n"
    "the sound were written, 1 when a file could not be written (the message names it) or\n"
    "the show could not run, 2 for a wrong command line, 130 or 143 when stopped by\n"
    "SIGINT or SIGTERM.\n"
    "\n"
    "Example: vorlane_record -o rec && ffmpeg -framerate 60 -i rec/frame_%%06d.bmp \\\n"
    "           -i rec/vorlane.wav -c:v libx264 -pix_fmt yuv420p -c:a aac vorlane.mp4\n"
    "Streamed: vorlane_record -o rec --raw-video | ffmpeg -f rawvideo -pix_fmt bgr24 \\\n"
    "           -s 320x240 -framerate 60 -i - -c:v libx264 -pix_fmt yuv420p picture.mp4\n";


// A plain decimal number ("60", "1.5"): no sign, exponent, hexadecimal or spaces.
bool ParseDecimal(const char* sz, double* pd) {
    int nDigits = 0, nPoints = 0;
    for (const char* p = sz; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            // "5." and ".5" both pass; in "1.2.3" the second point makes nPoints 2 and falls
            // through to the refusal.
            ++nDigits;
        } else if (*p == '.' && ++nPoints == 1) {
        } else {
            return false;
        }
    }
    // Catches the empty string and a lone ".".
    if (nDigits == 0) return false;
    // Any length of digits reads as a number (an infinity past the largest double), so a
    // huge value is refused for its size, not as something that is no number.
    *pd = std::strtod(sz, nullptr);
    return true;
}

constexpr double kMaxSeconds = 1e6;

// Returns the exit status of a wrong command line, so callers can return its result directly.
int UsageError(std::FILE* pErr, const char* szWhat) {
    std::fprintf(pErr, "vorlane_record: %s\nTry 'vorlane_record --help'.\n", szWhat);
    return 2;
}

}  // namespace

int RecordParseOptions(int argc, char** argv, RecordOptions* pOpt, std::FILE* pOut,
                       std::FILE* pErr) {
    // In glibc, 0 rather than 1 also resets the scanner's hidden state.
    optind = 0;  // a fresh scan, also when called again
    // Silences getopt's own messages; UsageError words them instead.
    opterr = 0;
    *pOpt = RecordOptions{};
    // Values from 256 up cannot collide with a short option's character, such as 'o' or 'h'.
    enum { kFps = 256, kSeconds, kStart, kRawVideo };
    const option longOpts[] = {{"out", required_argument, nullptr, 'o'},
                               {"fps", required_argument, nullptr, kFps},
                               {"seconds", required_argument, nullptr, kSeconds},
                               {"start", required_argument, nullptr, kStart},
                               {"raw-video", no_argument, nullptr, kRawVideo},
                               {"help", no_argument, nullptr, 'h'},
                               {nullptr, 0, nullptr, 0}};
    int c;
    double d;
    bool bOut = false;
    while ((c = getopt_long(argc, argv, "o:h", longOpts, nullptr)) != -1) {
        switch (c) {
            case 'o':
                if (!*optarg) return UsageError(pErr, "--out needs a folder name");
                pOpt->out = optarg;
                bOut = true;
                break;
            case kFps:
                // d is set only when ParseDecimal succeeds, so that test must come first. "60.0"
                // passes, "29.97" fails the floor test, and the range check keeps the cast to
                // uint32_t defined even for an infinity.
                if (!ParseDecimal(optarg, &d) || d < 1 || d > 1000 || d != std::floor(d))
                    return UsageError(pErr, "--fps needs a whole number from 1 to 1000");
                pOpt->ulFps = uint32_t(d);
                break;
            case kSeconds:
                // The minimum keeps a given length above 0, since main applies a limit only when
                // dSeconds is positive.
                if (!ParseDecimal(optarg, &d) || d < 0.001)
                    return UsageError(pErr, "--seconds needs a positive decimal number "
                                            "(0.001 at least)");
                if (d > kMaxSeconds)
                    return UsageError(pErr, "--seconds is at most 1000000 (the show lasts 82)");
                pOpt->dSeconds = d;
                break;
            case kStart:
                if (!ParseStartSeconds(optarg, &pOpt->ulStartMs))
                    return UsageError(
                        pErr, (std::string(StartSecondsRefusal()) + ": '" + optarg + "'").c_str());
                break;
            case kRawVideo: pOpt->bRawVideo = true; break;
            case 'h':
                // The text is a printf format: its %u and %s take these two arguments in this
                // order, and a literal percent sign in it must be doubled.
                std::fprintf(pOut, kUsage, unsigned(VorlaneShowFrames(60)), VorlaneStartRange());
                return 0;
            default: {
                // getopt has normally moved past the offending word, so it sits at optind - 1: for
                // "vorlane_record --fps" optind is 2 and "--fps" is shown. Index 0 is the
                // program's name and shows as "?".
                const int nAt = optind - 1 < argc && optind > 0 ? optind - 1 : 0;
                const std::string what = "unknown option or missing value: " +
                                         ShownArgument(nAt ? argv[nAt] : "?");
                return UsageError(pErr, what.c_str());
            }
        }
    }
    // getopt_long moves plain words behind the options, so one left here was no option's value.
    if (optind < argc)
        return UsageError(pErr, ("unexpected argument '" + ShownArgument(argv[optind]) + "'").c_str());
    // A whole recording is over a gigabyte: never start one in a folder nobody named.
    if (!bOut) return UsageError(pErr, "--out DIR is required (the folder for the frames and sound)");
    return -1;
}


// Accepts "frame_000123.bmp" and "frame_000123.bmp.4~", but not "frame_12.bmp" or
// "frame_000123.bmp.bak".
bool RecordIsOwnOutput(const char* szName) {
    if (std::strcmp(szName, "vorlane.wav") == 0) return true;
    if (std::strncmp(szName, "frame_", 6) != 0) return false;
    const char* p = szName + 6;
    const char* pDigits = p;
    while (*p >= '0' && *p <= '9') ++p;
    // Six digits is a minimum, not a fixed width: "%.6u" prints seven from frame 1000000 on.
    if (p - pDigits < 6 || std::strncmp(p, ".bmp", 4) != 0) return false;
    p += 4;
    if (!*p) return true;
    if (*p++ != '.') return false;
    const char* pSuffix = p;
    while (*p >= '0' && *p <= '9') ++p;
    // Needs at least one digit before the "~", and nothing after it.
    return p > pSuffix && p[0] == '~' && p[1] == '\0';
}

