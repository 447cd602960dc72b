// The command line of both programs: what the shared reader accepts and refuses, and the
// programs themselves ending at once with the right status instead of starting the show.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline.h"

namespace {
const VorlaneProgramHelp HELP = {"prog",   "ABOUT\n",       "CONTROLS:", VorlaneHandheldButtonNames,
                                 "KEYS\n", nullptr,          "ENVIRONMENT\n", "STATUS\n"};

std::string ReadAll(FILE* pFile) {
    std::rewind(pFile);
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pFile)) > 0) text.append(buffer, n);
    std::fclose(pFile);
    return text;
}

struct Read {
    int nStatus;
    std::string out, err;
};

Read ReadArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    FILE* pOut = std::tmpfile();
    FILE* pErr = std::tmpfile();
    VorlaneOptions options{};
    const int nStatus = ReadCommandLine(int(args.size()), argv.data(), HELP, &options, pOut, pErr);
    return {nStatus, ReadAll(pOut), ReadAll(pErr)};
}

TEST(CommandLine, RunsWithNoArguments) {
    const Read r = ReadArgs({});
    EXPECT_EQ(r.nStatus, VORLANE_CMDLINE_RUN);
    EXPECT_EQ(r.out + r.err, "");
}

TEST(CommandLine, HelpPrintsEverySectionAndEndsWith0) {
    for (const char* szArg : {"--help", "-h"}) {
        const Read r = ReadArgs({szArg});
        EXPECT_EQ(r.nStatus, 0) << szArg;
        EXPECT_EQ(r.err, "") << szArg;
        EXPECT_EQ(r.out.rfind("Usage: prog [OPTION]...\n\nABOUT\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("  -h, --help "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nCONTROLS:\n  VOL+ "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\n  L + R                  ends the show\nKEYS\n"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("\nKEYS\n\nENVIRONMENT\n\nSTATUS\n"), std::string::npos) << r.out;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWith2) {
    const struct {
        std::vector<std::string> args;
        const char* szMessage;
    } cases[] = {
        {{"--bogus"}, "prog: unknown option: '--bogus'\n"},
        {{"-x"}, "prog: unknown option: '-x'\n"},
        {{"show.it"}, "prog: unexpected argument: 'show.it'\n"},
        {{"--helpme"}, "prog: unknown option: '--helpme'\n"},
        {{"--help=yes"}, "prog: option takes no value: '--help=yes'\n"},
        // A bad argument anywhere refuses the whole line, even after --help.
        {{"--help", "--bogus"}, "prog: unknown option: '--bogus'\n"},
        {{""}, "prog: unexpected argument: ''\n"},
        // A value out of range is told the range, as by every program.
        {{"--start", "82"}, "prog: --start needs seconds from 0 to 81.999: '82'\n"},
        {{"--start=-1"}, "prog: --start needs seconds from 0 to 81.999: '-1'\n"},
    };
    for (const auto& c : cases) {
        const Read r = ReadArgs(c.args);
        EXPECT_EQ(r.nStatus, VORLANE_EXIT_USAGE) << c.szMessage;
        EXPECT_EQ(r.out, "") << c.szMessage;
        EXPECT_EQ(r.err, std::string(c.szMessage) + "Try 'prog --help' for more information.\n");
    }
}

// A refused argument of any length is named by its first 40 characters.
TEST(CommandLine, LongRefusedArgumentsAreCutInTheMessage) {
    const std::string digits(5000, '9');
    const struct {
        std::vector<std::string> args;
        std::string shown;
    } cases[] = {
        {{"--start", digits}, digits.substr(0, 40)},
        {{"--start=" + digits}, digits.substr(0, 40)},
        {{"--" + digits}, "--" + digits.substr(0, 38)},
    };
    for (const auto& c : cases) {
        const Read r = ReadArgs(c.args);
        EXPECT_EQ(r.nStatus, VORLANE_EXIT_USAGE);
        EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 200);
        EXPECT_NE(r.err.find("'" + c.shown + "...'"), std::string::npos) << r.err.substr(0, 200);
    }
}

// Runs a program (with a time limit, in case it wrongly starts the show) and captures its
// two output streams.
Read RunProgram(const std::string& program, const std::string& args) {
    // ctest runs the tests of this file as parallel processes: each its own files.
    const std::string stem = testing::TempDir() + "cmdline_" + std::to_string(getpid());
    const std::string out = stem + "_out";
    const std::string err = stem + "_err";
    const std::string command =
        "timeout 30 " + program + " " + args + " >" + out + " 2>" + err;
    const int nWait = std::system(command.c_str());
    std::stringstream o, e;
    o << std::ifstream(out).rdbuf();
    e << std::ifstream(err).rdbuf();
    std::remove(out.c_str());
    std::remove(err.c_str());
    return {WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1, o.str(), e.str()};
}

TEST(Programs, HelpAndBadArgumentsEndBeforeTheShowStarts) {
    const struct {
        std::string name, program, quitKey;
    } programs[] = {
        {"vorlane_desktop", VORLANE_DESKTOP_PROGRAM, "Escape"},
        {"vorlane_gp2x", VORLANE_GP2X_PROGRAM, "L + R"},
    };
    for (const auto& p : programs) {
        const Read help = RunProgram(p.program, "--help");
        EXPECT_EQ(help.nStatus, 0) << p.name;
        EXPECT_EQ(help.out.rfind("Usage: " + p.name + " [OPTION]...", 0), 0u) << help.out;
        for (const std::string& part : {p.quitKey, std::string("Exit status"),
                                        std::string("2  wrong command line")})
            EXPECT_NE(help.out.find(part), std::string::npos) << p.name << ": " << part;

        // The library's start-up line never appears: nothing was started.
        const Read bad = RunProgram(p.program, "--bogus");
        EXPECT_EQ(bad.nStatus, 2) << p.name;
        EXPECT_EQ(bad.out, "") << p.name;
        EXPECT_EQ(bad.err.rfind(p.name + ": unknown option: '--bogus'\n", 0), 0u) << bad.err;
    }
}

// Every program refuses a start past the show with the same words, naming the range.
TEST(Programs, AStartPastTheShowIsToldTheRange) {
    for (const std::string& program : {std::string(VORLANE_DESKTOP_PROGRAM),
                                       std::string(VORLANE_GP2X_PROGRAM),
                                       std::string(VORLANE_RECORD_PROGRAM) + " --out ."}) {
        const Read r = RunProgram(program, "--start 82");
        EXPECT_EQ(r.nStatus, 2) << program;
        EXPECT_NE(r.err.find(": --start needs seconds from 0 to 81.999: '82'\n"),
                  std::string::npos) << program << ": " << r.err;
    }
}
}  // namespace
