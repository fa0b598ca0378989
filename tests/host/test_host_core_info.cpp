// `kelvara-host info`, run in-process through the host library's entry: what it prints about the
// real bundle, and the exit codes of its command line.
#include "test_kit_fake_plugin.h"

#include "platform/host/src/core/HostServices.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

// The command's entry point is called directly with a made-up argument list, and its printed
// output is captured and split into lines for the tests to search. One test checks the full
// listing for the real bundle, the other the exit code for command lines that must be refused.
// Error output is captured too but thrown away.
extern "C" int khost_main(int argc, char** argv);

namespace {

struct InfoRun {
    int code;
    std::vector<std::string> lines;
};

InfoRun info(std::vector<std::string> args)
{
    // The program name goes in first, as argv[0]. The pointers are collected only afterwards,
    // because inserting can move the strings they point into.
    args.insert(args.begin(), {"kelvara-host"});
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = khost_main(int(argv.size()), argv.data());
    std::istringstream out(::testing::internal::GetCapturedStdout());
    ::testing::internal::GetCapturedStderr();
    khost::echoLogs(false); // the command turns echoing on for itself
    InfoRun r{code, {}};
    for (std::string line; std::getline(out, line);)
        r.lines.push_back(line);
    return r;
}

long countPrefix(const InfoRun& r, const std::string& prefix)
{
    // Searching at position 0 only makes this a prefix test, so leading spaces count: "    tool "
    // does not match a line starting with "  toolset ".
    return std::count_if(r.lines.begin(), r.lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

bool has(const InfoRun& r, const std::string& line)
{
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}

TEST(HostInfo, PrintsTheGenerationWhatIsServedAndEverythingRegistered)
{
    const InfoRun r = info({"info", "--root", kvtest::kitTempRoot()});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(has(r, std::string("generation ") + khost::buildName()));
    // The size printed by the library must equal the size this test was compiled with; a
    // difference would mean the two disagree on the layout of real numbers.
    EXPECT_TRUE(has(r, "sizeof(AIReal) " + std::to_string(sizeof(AIReal))));
    EXPECT_TRUE(has(r, "start-up 0"));
    EXPECT_TRUE(has(r, "shut-down 0"));
    EXPECT_TRUE(has(r, "errors 0"));
    EXPECT_EQ(countPrefix(r, "    tool "), 28);
    EXPECT_EQ(countPrefix(r, "  toolset "), 4);
    EXPECT_EQ(countPrefix(r, "tool group "), 1);
    EXPECT_EQ(countPrefix(r, "notifier "), 10);
    EXPECT_EQ(countPrefix(r, "filter \""), 2);
    EXPECT_EQ(countPrefix(r, "live effect "), 2);
    EXPECT_EQ(countPrefix(r, "plugin group "), 3);
    EXPECT_EQ(countPrefix(r, "action event "), 1);
    EXPECT_EQ(countPrefix(r, "annotator "), 1);
    EXPECT_TRUE(has(r, "  suite SP Blocks Suite 2"));
#if KV_HOST_GEN >= KV_GEN_CC2019
    // Here only the start of the line is compared, so more may follow the icon type; the branch
    // below needs the whole line to match.
    EXPECT_EQ(countPrefix(r, "    tool 0 \"Kelvara2: Segment Edit tool\" icons 16064 17064 icon type 1"), 1);
#else
    EXPECT_TRUE(has(r, "    tool 0 \"Kelvara2: Segment Edit tool\" icons 16064 17064 options 1"));
#endif
}

TEST(HostInfo, ABadCommandLineIsExitOne)
{
    // This always names a generation other than the current one: "CS6" when this is "CC",
    // otherwise "CC".
    const std::string other = std::string(khost::buildName()) == "CC" ? "CS6" : "CC";
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"nonsense"},
        {"info", "--root"},
        {"info", "extra"},
        {"info", "--build", other}, // this library is another generation's
    };
    for (const auto& args : cases) {
        // back() must not be called on an empty vector, and the first case has no arguments.
        SCOPED_TRACE(args.empty() ? "(none)" : args.back());
        EXPECT_EQ(info(args).code, 1);
    }
}

} // namespace
