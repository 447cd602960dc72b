// vorlane_record's command line, and the names of the files it writes.
#ifndef RECORD_OPTIONS_H
#define RECORD_OPTIONS_H

#include <cstdint>
#include <cstdio>
#include <string>

struct RecordOptions {
    std::string out;       // output folder, never empty once parsed
    uint32_t ulFps = 60;   // 1..1000
    double dSeconds = 0;   // 0: the whole show, else 0.001..1e6
    uint32_t ulStartMs = 0;  // show time of the first frame (--start)
    bool bRawVideo = false;  // frames as raw BGR24 on standard output, no frame files
};

// Parses argv (getopt_long, from a fresh scan). Returns -1 to go on with *pOpt filled, or
// the exit status: 0 after --help (the usage went to pOut), 2 for a wrong command line
// (told on pErr): an unknown option or argument, --out missing or empty, a number that is
// not plain decimal or out of range.
int RecordParseOptions(int argc, char** argv, RecordOptions* pOpt, std::FILE* pOut,
                       std::FILE* pErr);

// frame_<six or more digits>.bmp, a temporary name of one (that name, '.', digits, '~'),
// or vorlane.wav: the names of the files the recorder writes.
bool RecordIsOwnOutput(const char* szName);

#endif  // RECORD_OPTIONS_H
