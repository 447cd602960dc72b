// Fuzz target: vorlane_record's command line. Any arguments end in one of the documented
// results; accepted ones always name an output folder and hold numbers in range.
//
// Input: up to 16 arguments separated by zero bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "record_options.h"

namespace {
std::FILE* s_pNull = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    s_pNull = std::fopen("/dev/null", "w");
    if (!s_pNull) FuzzFail("cannot open /dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    std::vector<std::string> args{"vorlane_record"};
    std::string arg;
    for (size_t i = 0; i < nSize && args.size() < 17; ++i) {
        if (pData[i]) {
            arg += char(pData[i]);
        } else {
            args.push_back(arg);
            arg.clear();
        }
    }
    if (!arg.empty() && args.size() < 17) args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    RecordOptions opt;
    const int n = RecordParseOptions(int(args.size()), argv.data(), &opt, s_pNull, s_pNull);
    if (n != -1 && n != 0 && n != 2) FuzzFail("unknown result");
    if (n != -1) return 0;
    if (opt.out.empty()) FuzzFail("accepted without an output folder");
    if (opt.ulFps < 1 || opt.ulFps > 1000) FuzzFail("frame rate out of range");
    if (opt.dSeconds != 0 && !(opt.dSeconds >= 0.001 && opt.dSeconds <= 1e6))
        FuzzFail("seconds out of range");
    // The folder is one of the arguments, or the value part of one.
    bool bFound = false;
    for (const std::string& a : args)
        bFound = bFound || (a.size() >= opt.out.size() &&
                            a.compare(a.size() - opt.out.size(), std::string::npos, opt.out) == 0);
    if (!bFound) FuzzFail("an output folder that was not given");
    return 0;
}
