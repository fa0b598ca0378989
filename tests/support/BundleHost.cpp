// Fresh roots for bundle runs (see the header).
#include "support/BundleHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kvtest {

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
