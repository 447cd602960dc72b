// The programs' command line: one table of options, read and described from the same rows.
#include "cmdline.h"

#include <cstdio>
#include <cstring>

#include "show_sheet.h"

namespace {
// Parses program arguments against a table whose rows also produce the option list of the help
// text. ReadCommandLine resets the options, finds the row for each argument with FindOption,
// settles where its value comes from and hands it to the row's setter. The first argument that
// fails ends the parse through Refuse, which returns the usage exit status. Help is printed only
// after all arguments have been accepted.
struct Option {
    const char* szName;       // "--name"
    const char* szShort;      // "-n", or null
    const char* szValueName;  // shown as "--name VALUE"; null for an option without value
    const char* szHelp;
    // Stores the option (with its value, if it takes one); false refuses the value.
    bool (*pfnSet)(const char* szValue, VorlaneOptions* pOptions);
    // What a refused value is told, saying what would be accepted; null: "bad value for".
    const char* (*pfnRefusal)();
};

bool SetHelp(const char*, VorlaneOptions* pOptions) {
    pOptions->bHelp = 1;
    return true;
}

bool SetStart(const char* szValue, VorlaneOptions* pOptions) {
    return ParseStartSeconds(szValue, &pOptions->ulStartMs);
}

// Each help text is used as a printf format that receives the start range, so a literal percent
// sign in one must be doubled.
const Option OPTIONS[] = {
    {"--help", "-h", nullptr, "print this help and end", SetHelp, nullptr},
    {"--start", nullptr, "SECONDS", "start SECONDS into the show (%s)", SetStart,
     StartSecondsRefusal},
};

void PrintHelp(const VorlaneProgramHelp& help, FILE* pOut) {
    std::fprintf(pOut, "Usage: %s [OPTION]...\n\n%s\nOptions:\n", help.szName, help.szAbout);
    for (const Option& o : OPTIONS) {
        char szForm[64];
        // Gives "-h, --help" or "--start SECONDS".
        std::snprintf(szForm, sizeof szForm, "%s%s%s%s%s", o.szShort ? o.szShort : "",
                      o.szShort ? ", " : "", o.szName, o.szValueName ? " " : "",
                      o.szValueName ? o.szValueName : "");
        std::fprintf(pOut, "  %-22s ", szForm);
        // A row without %s ignores the extra argument.
        std::fprintf(pOut, o.szHelp, VorlaneStartRange());
        std::fputc('\n', pOut);
    }
    std::fprintf(pOut, "\n%s\n", help.szControls);
    VorlaneWriteControls(pOut, VORLANE_CONTROLS_HELP, help.pfnControlNames);
    std::fputs(help.szKeys, pOut);
    if (help.pfnMoreKeys) help.pfnMoreKeys(pOut);
    std::fprintf(pOut, "\n%s\n%s", help.szEnvironment, help.szExitStatus);
}

// The row whose name the argument carries ("--name" or "--name=value"), and where its
// attached value starts (null when there is none).
const Option* FindOption(const char* szArg, const char** pszAttached) {
    *pszAttached = nullptr;
    for (const Option& o : OPTIONS) {
        const size_t n = std::strlen(o.szName);
        // The character after the name must end it: "--starts" shares the prefix "--start" but
        // goes on with 's', so it does not match.
        if (std::strncmp(szArg, o.szName, n) == 0 && (szArg[n] == '\0' || szArg[n] == '=')) {
            // "--start=" attaches an empty string rather than null, so the next argument is not
            // taken as its value.
            if (szArg[n] == '=') *pszAttached = szArg + n + 1;
            return &o;
        }
        // Short names match whole, so "-h=1" is not found.
        if (o.szShort && std::strcmp(szArg, o.szShort) == 0) return &o;
    }
    return nullptr;
}

// Says on pErr what was refused and where to look.
int Refuse(const VorlaneProgramHelp& help, FILE* pErr, const char* szWhat, const char* szArg) {
    std::fprintf(pErr, "%s: %s: '%s'\nTry '%s --help' for more information.\n", help.szName,
                 szWhat, ShownArgument(szArg).c_str(), help.szName);
    return VORLANE_EXIT_USAGE;
}
}  // namespace

const char* VorlaneStartRange() {
    static char szRange[32];
    // The text is built on the first call; later calls return the same buffer.
    if (!szRange[0])
        std::snprintf(szRange, sizeof szRange, "0 to %u.%03u", unsigned(DEMO_LAST_CLOCK_MS / 1000),
                      unsigned(DEMO_LAST_CLOCK_MS % 1000));
    return szRange;
}

std::string ShownArgument(const char* szArg) {
    constexpr size_t kShown = 40;
    // Null is shown as an empty argument.
    const std::string arg = szArg ? szArg : "";
    return arg.size() <= kShown ? arg : arg.substr(0, kShown) + "...";
}

bool ParseStartSeconds(const char* szValue, uint32_t* pulMs) {
    uint32_t ulWhole = 0, ulMs = 0;
    int nDigits = 0, nDecimals = -1;  // -1: no point yet
    for (const char* p = szValue; *p; ++p) {
        if (*p == '.' && nDecimals < 0) {
            nDecimals = 0;
        } else if (*p >= '0' && *p <= '9') {
            ++nDigits;
            if (nDecimals < 0) {
                // Checked before multiplying: ulWhole can reach at most 10009, so the total in
                // milliseconds fits 32 bits.
                if (ulWhole > 1000) return false;  // far past the end already
                ulWhole = ulWhole * 10 + uint32_t(*p - '0');
            } else if (++nDecimals > 3) {
                return false;
            } else {
                ulMs = ulMs * 10 + uint32_t(*p - '0');
            }
        } else {
            return false;
        }
    }
    // Refuses "" and "."; "5." and ".5" both pass.
    if (nDigits == 0) return false;
    // Scales the decimals to milliseconds: "1.5" has ulMs = 5 and one decimal, so two rounds make
    // 500 and the total is 1500.
    for (int n = nDecimals < 0 ? 0 : nDecimals; n < 3; ++n) ulMs *= 10;
    const uint32_t ulTotal = ulWhole * 1000 + ulMs;
    // *pulMs is written only after this last check, so a refused text leaves it unchanged.
    if (ulTotal > DEMO_LAST_CLOCK_MS) return false;
    *pulMs = ulTotal;
    return true;
}

const char* StartSecondsRefusal() {
    static char s_szText[64] = "";
    if (!s_szText[0])
        std::snprintf(s_szText, sizeof s_szText, "--start needs seconds from %s",
                      VorlaneStartRange());
    return s_szText;
}

int ReadCommandLine(int argc, char** argv, const VorlaneProgramHelp& help,
                    VorlaneOptions* pOptions, FILE* pOut, FILE* pErr) {
    *pOptions = VorlaneOptions{};
    // Options apply in order, so a repeated --start overrides the earlier one.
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
            // The next argument is taken whatever it looks like: "--start --help" tries "--help"
            // as the seconds and refuses it.
            szValue = argv[++i];
        }
        // Catches forms such as "--help=1", which FindOption accepts by name.
        if (!pOption->szValueName && szAttached)
            return Refuse(help, pErr, "option takes no value", argv[i]);
        if (!pOption->pfnSet(szValue, pOptions)) {
            // The message is cut to this buffer if a refusal text is longer.
            char szWhat[96];
            if (pOption->pfnRefusal)
                std::snprintf(szWhat, sizeof szWhat, "%s", pOption->pfnRefusal());
            else
                std::snprintf(szWhat, sizeof szWhat, "bad value for %s", pOption->szName);
            return Refuse(help, pErr, szWhat, szValue ? szValue : "");
        }
    }
    // Waiting until the loop is done means "--help" followed by an unknown option is refused
    // instead of printing help.
    if (pOptions->bHelp) {
        PrintHelp(help, pOut);
        return 0;
    }
    return VORLANE_CMDLINE_RUN;
}
