// The art generators are deterministic: a second run writes the same bytes as the build's
// run, for the embedded source and for every preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One generator run as the build made it: program, output file name, further arguments.
struct GeneratorRun {
    std::string program, output, args;
};

std::vector<GeneratorRun> ReadRuns() {
    std::vector<GeneratorRun> runs;
    std::ifstream list(VORLANE_GENERATOR_LIST);
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        GeneratorRun r;
        words >> r.program >> r.output;
        std::getline(words, r.args);
        if (!r.output.empty()) runs.push_back(r);
    }
    return runs;
}

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string Name(const GeneratorRun& r) { return fs::path(r.program).filename().string(); }

// Runs the generator into a fresh directory of its own and returns that directory.
fs::path RunInto(const GeneratorRun& r) {
    std::string pattern = (fs::temp_directory_path() / ("vorlane_test_" + Name(r) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make " << pattern;
    fs::path dir = pattern;
    std::string cmd = "\"" + r.program + "\" \"" + (dir / r.output).string() + "\" \"" + dir.string() + "\"" + r.args;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

// Names the run in test listings instead of dumping its bytes.
void PrintTo(const GeneratorRun& r, std::ostream* os) { *os << Name(r); }

class Generator : public ::testing::TestWithParam<GeneratorRun> {};

TEST_P(Generator, SameBytesAsTheBuild) {
    const GeneratorRun& r = GetParam();
    fs::path dir = RunInto(r);
    const fs::path built = VORLANE_BUILD_ASSETS;
    int previews = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        fs::path name = entry.path().filename();
        bool source = name == r.output;
        previews += !source;
        EXPECT_EQ(Slurp(entry.path()), Slurp(source ? built / name : built / "preview" / name)) << name;
    }
    EXPECT_GE(previews, 1);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Art, Generator, ::testing::ValuesIn(ReadRuns()),
                         [](const ::testing::TestParamInfo<GeneratorRun>& info) { return Name(info.param); });
}  // namespace
