// The programs' command line: a table of options shared by vorlane_desktop and vorlane_gp2x,
// --help built from the table and the program's own description, and refusal of anything
// else with exit status 2.
#ifndef VORLANE_CMDLINE_H
#define VORLANE_CMDLINE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "show_controls.h"

// What the command line asked of the show. Each option of the table sets one field.
struct VorlaneOptions {
    int bHelp;           // print the help and end
    uint32_t ulStartMs;  // show time to start at (--start)
};

// A program's own text for --help; the usage line and the options come from the table.
struct VorlaneProgramHelp {
    const char* szName;         // the program's name in the usage line and in messages
    const char* szAbout;        // what the program is
    const char* szControls;     // the heading of the show's controls ("Keys:")
    VorlaneControlNames pfnControlNames;  // what gives each of them
    const char* szKeys;         // further keys or buttons and what they do
    void (*pfnMoreKeys)(FILE* pOut);  // writes yet more of them after those; may be null
    const char* szEnvironment;  // the environment variables that matter
    const char* szExitStatus;   // what each exit status means
};

constexpr int VORLANE_EXIT_USAGE = 2;
// ReadCommandLine's answer when the show should start.
constexpr int VORLANE_CMDLINE_RUN = -1;

// Reads argv[1..argc-1] into *pOptions. Returns VORLANE_CMDLINE_RUN to start the show;
// otherwise the status the program ends with: 0 after printing the help on pOut, or
// VORLANE_EXIT_USAGE after naming the refused argument on pErr. Options take the forms
// "--name", "--name VALUE" and "--name=VALUE"; there are no positional arguments.
int ReadCommandLine(int argc, char** argv, const VorlaneProgramHelp& help,
                    VorlaneOptions* pOptions, FILE* pOut, FILE* pErr);

// The text of --start's value: seconds of show time as a plain decimal (digits with at most
// one point and three decimals, no sign or exponent), from 0 up to the show's last
// millisecond. Stores milliseconds in *pulMs and returns true; false refuses the text.
bool ParseStartSeconds(const char* szValue, uint32_t* pulMs);
// The moments a show can start at, as the help texts state them: "0 to 81.999".
const char* VorlaneStartRange();
// What every program says when it refuses a --start value (followed by the value):
// "--start needs seconds from 0 to 81.999".
const char* StartSecondsRefusal();

// An argument as a message shows it: whole up to 40 characters, else its first 40 and
// "...", so a refused value of any length gives a message of a few lines.
std::string ShownArgument(const char* szArg);

#endif  // VORLANE_CMDLINE_H
