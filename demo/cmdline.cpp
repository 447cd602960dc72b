// The programs' command line: one table of options, read and described from the same rows.
#include "cmdline.h"

#include <cstring>

namespace {
struct Option {
    const char* szName;       // "--name"
    const char* szShort;      // "-n", or null
    const char* szValueName;  // shown as "--name VALUE"; null for an option without value
    const char* szHelp;
    // Stores the option (with its value, if it takes one); false refuses the value.
    bool (*pfnSet)(const char* szValue, VorlaneOptions* pOptions);
};

bool SetHelp(const char*, VorlaneOptions* pOptions) {
    pOptions->bHelp = 1;
    return true;
}

const Option OPTIONS[] = {
    {"--help", "-h", nullptr, "print this help and end", SetHelp},
};

void PrintHelp(const VorlaneProgramHelp& help, FILE* pOut) {
    std::fprintf(pOut, "Usage: %s [OPTION]...\n\n%s\nOptions:\n", help.szName, help.szAbout);
    for (const Option& o : OPTIONS) {
        char szForm[64];
        std::snprintf(szForm, sizeof szForm, "%s%s%s%s%s", o.szShort ? o.szShort : "",
                      o.szShort ? ", " : "", o.szName, o.szValueName ? " " : "",
                      o.szValueName ? o.szValueName : "");
        std::fprintf(pOut, "  %-22s %s\n", szForm, o.szHelp);
    }
    std::fprintf(pOut, "\n%s\n%s\n%s", help.szKeys, help.szEnvironment, help.szExitStatus);
}

// The row whose name the argument carries ("--name" or "--name=value"), and where its
// attached value starts (null when there is none).
const Option* FindOption(const char* szArg, const char** pszAttached) {
    *pszAttached = nullptr;
    for (const Option& o : OPTIONS) {
        const size_t n = std::strlen(o.szName);
        if (std::strncmp(szArg, o.szName, n) == 0 && (szArg[n] == '\0' || szArg[n] == '=')) {
            if (szArg[n] == '=') *pszAttached = szArg + n + 1;
            return &o;
        }
        if (o.szShort && std::strcmp(szArg, o.szShort) == 0) return &o;
    }
    return nullptr;
}

// Says on pErr what was refused and where to look.
int Refuse(const VorlaneProgramHelp& help, FILE* pErr, const char* szWhat, const char* szArg) {
    std::fprintf(pErr, "%s: %s: '%s'\nTry '%s --help' for more information.\n", help.szName,
                 szWhat, szArg, help.szName);
    return VORLANE_EXIT_USAGE;
}
}  // namespace

int ReadCommandLine(int argc, char** argv, const VorlaneProgramHelp& help,
                    VorlaneOptions* pOptions, FILE* pOut, FILE* pErr) {
    *pOptions = VorlaneOptions{};
    for (int i = 1; i < argc; ++i) {
        const char* szAttached = nullptr;
        const Option* pOption = FindOption(argv[i], &szAttached);
        if (!pOption)
            return Refuse(help, pErr,
                          argv[i][0] == '-' ? "unknown option" : "unexpected argument",
                          argv[i]);
        const char* szValue = szAttached;
        if (pOption->szValueName && !szValue) {
            if (i + 1 >= argc) return Refuse(help, pErr, "option needs a value", argv[i]);
            szValue = argv[++i];
        }
        if (!pOption->szValueName && szAttached)
            return Refuse(help, pErr, "option takes no value", argv[i]);
        if (!pOption->pfnSet(szValue, pOptions))
            return Refuse(help, pErr, "bad value", argv[i]);
    }
    if (pOptions->bHelp) {
        PrintHelp(help, pOut);
        return 0;
    }
    return VORLANE_CMDLINE_RUN;
}
