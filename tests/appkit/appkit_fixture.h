// Shared fixture of the AppKit stand-in's tests: a clean application per test, no stray errors,
// failures or steps at the end, and temporary bundles holding the nibs a test writes.
#pragma once

#include "appkit/Testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace akt {

namespace t = appkit::testing;
using appkit::adopt;
using appkit::Ref;

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

// A bundle folder under the temporary directory: Contents/Info.plist, Contents/Resources/.
class TempBundle {
public:
    explicit TempBundle(const std::string& identifier)
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / ("akt-" + std::to_string(::getpid()) + "-" + name + "-" + identifier);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "Contents" / "Resources");
        write("Contents/Info.plist",
              "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
              "<key>CFBundleIdentifier</key>\n<string>" + identifier + "</string>\n"
              "<key>CFBundleName</key><string>Test</string>\n"
              "<key>CFBundleExecutable</key><string>Test</string>\n</dict></plist>\n");
    }
    ~TempBundle() { std::filesystem::remove_all(path_); }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    void write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }
    void addNib(const std::string& name, const std::string& json) const { write("Contents/Resources/" + name + ".nib", json); }
    std::string path() const { return path_.string(); }
    std::string resource(const std::string& name) const { return (path_ / "Contents" / "Resources" / name).string(); }
    NSBundle* open() const { return NSBundle::bundleWithPath(NSString::fromStd(path())); }
    // Makes this folder the main bundle, where the test program's own classes find their nibs.
    void makeMain() const { t::setMainBundlePath(path()); }

private:
    std::filesystem::path path_;
};

class AppKitTest : public ::testing::Test {
protected:
    void SetUp() override { t::reset(); }
    void TearDown() override
    {
        EXPECT_TRUE(t::errors().empty()) << "unexpected errors:" << joined(t::errors());
        EXPECT_TRUE(t::User::shared().failures().empty()) << "unexpected step failures:" << joined(t::User::shared().failures());
        EXPECT_EQ(t::User::shared().pending(), 0u) << "steps left over";
        t::reset();
        t::setMainBundlePath(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    }

    // Checks that exactly one error was recorded and that it contains the fragment; clears it.
    void expectOneError(const std::string& fragment)
    {
        ASSERT_EQ(t::errors().size(), 1u) << "errors:" << joined(t::errors());
        EXPECT_NE(t::errors()[0].find(fragment), std::string::npos) << t::errors()[0];
        t::clearErrors();
    }
    void expectOneFailure(const std::string& fragment)
    {
        ASSERT_EQ(t::User::shared().failures().size(), 1u) << "failures:" << joined(t::User::shared().failures());
        EXPECT_NE(t::User::shared().failures()[0].find(fragment), std::string::npos) << t::User::shared().failures()[0];
        t::User::shared().clearFailures();
    }
};

// A titled window with the given content size, shown or not.
inline Ref<NSWindow> makeWindow(const char* identifier, NSRect content = NSMakeRect(100, 100, 300, 200),
                                NSWindowStyleMask style = NSWindowStyleMaskTitled)
{
    Ref<NSWindow> w = adopt(NSWindow::alloc()->initWithContentRect(content, style, NSBackingStoreBuffered, NO));
    w->setIdentifier(NSString::fromStd(identifier));
    w->setTitle(NSString::fromStd(identifier));
    return w;
}

// A view of class T added to parent with an identifier; the parent keeps it.
template <class T>
T* addView(NSView* parent, const char* identifier, NSRect frame)
{
    Ref<T> v = adopt(static_cast<T*>(T::alloc()->initWithFrame(frame)));
    v->setIdentifier(NSString::fromStd(identifier));
    parent->addSubview(v);
    return v.get();
}

}  // namespace akt
