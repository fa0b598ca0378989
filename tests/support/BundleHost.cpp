// Fresh roots for bundle runs (see the header).
#include "support/BundleHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <unistd.h>

namespace kvtest {
namespace {

// The roots made for tests go when the test program ends. Not sooner: the bundle stays loaded
// from one host run to the next within a program (as it would in a host), and what it keeps of
// its own folder may point into an earlier test's root.
class RootCleaner : public ::testing::EmptyTestEventListener {
public:
    std::vector<std::filesystem::path> roots;

    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        for (const auto& root : roots) {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
        roots.clear();
    }
};

RootCleaner& cleaner()
{
    // Owned by the listener list once appended.
    static RootCleaner* c = [] {
        auto* made = new RootCleaner;
        ::testing::UnitTest::GetInstance()->listeners().Append(made);
        return made;
    }();
    return *c;
}

} // namespace

std::string freshRoot(const std::string& tag)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    for (char& c : name)
        if (c == '/')
            c = '_';
    auto dir = std::filesystem::temp_directory_path() /
               ("kv-" + std::string(khost::buildName()) + "-" + std::to_string(::getpid()) + "-" + name + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    cleaner().roots.push_back(dir);
    return dir.string();
}

khost::HostConfig bundleConfig(const std::string& tag)
{
    khost::HostConfig config;
    config.root = freshRoot(tag);
    return config;
}

std::string codeName(AIErr code)
{
    auto bits = static_cast<unsigned>(code);
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>((bits >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E)
            return std::to_string(code);
        text += c;
    }
    return text + "'";
}

} // namespace kvtest
