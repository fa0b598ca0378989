// The kit's wrappers over host objects: ai::UnicodeString, ai::FilePath, ai::NumberFormat and
// AppContext. What they hand back, that copies are deep, and that a host failure is an ai::Error
// that leaves no host object behind.
#include "test_kit_fake_plugin.h"

#include "AppContext.h"
#include "IAIFilePath.h"
#include "IAINumberFormat.h"
#include "IAIUnicodeString.h"
#include "support/PluginSuites.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Tests of the wrappers against a fresh host per test. TearDown is where leaks show: a test may
// pass its own checks and still fail there if a wrapper kept a host object.
class KitWrappers : public ::testing::Test {
protected:
    KitWrappers() : host(config()), suites(host.basicSuite()) {}
    static khost::HostConfig config()
    {
        khost::HostConfig c;
        c.root = kvtest::kitTempRoot();
        c.bundle = "";
        return c;
    }
    // The mark is taken after the constructor has built the host and acquired the suites, so
    // whatever those created is already in the baseline.
    void SetUp() override { start = host.mark(); }
    void TearDown() override { EXPECT_TRUE(host.delta(start).empty()); } // every host object given back

    // Declared before suites, which is built from host.basicSuite(). Members are destroyed in
    // reverse order, so suites goes while the host still exists.
    khost::Host host;
    kvtest::PluginSuites suites;
    khost::Counts start;
};

TEST_F(KitWrappers, UnicodeStringsConvertCountAndCopyDeeply)
{
    // The emoji row has six bytes but four units: one for a, a surrogate pair, one for b. Its
    // literal is split because the b would otherwise be read as another hex digit of the escape.
    const struct {
        const char* utf8;
        std::size_t units; // UTF-16 code units, as the host counts
    } cases[] = {{"", 0}, {"Kelvara2", 8}, {"Größe", 5}, {"角丸", 2}, {"a\xF0\x9F\x98\x80" "b", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        ai::UnicodeString s(c.utf8);
        EXPECT_EQ(s.as_UTF8(), c.utf8);
        EXPECT_EQ(s.length(), c.units);
        EXPECT_EQ(s.empty(), c.units == 0);
    }
    ai::UnicodeString a("Smart ");
    ai::UnicodeString b(a);
    b.append(ai::UnicodeString("Rounding"));
    EXPECT_EQ(a.as_UTF8(), "Smart ");
    EXPECT_EQ(b.as_UTF8(), "Smart Rounding");
    // A string that is a prefix of another sorts before it.
    EXPECT_LT(a.compare(b), 0);
    EXPECT_EQ(ai::UnicodeString("x"), ai::UnicodeString("x"));
    ai::UnicodeString moved(std::move(b));
    EXPECT_EQ(moved.as_UTF8(), "Smart Rounding");
    // The platform encoding is Mac Roman: one byte a character.
    EXPECT_EQ(ai::UnicodeString("café").as_Platform(), "caf\x8E");
    EXPECT_EQ(ai::UnicodeString::FromPlatform("caf\x8E").as_UTF8(), "café");
}

TEST_F(KitWrappers, AHostFailureIsThrownWithItsCodeAndLeavesNoString)
{
    // The two operations fail at different moments. A failed NewString leaves nothing to give
    // back, but when SetFromBytes fails the string already exists, so the wrapper must dispose it
    // before the error leaves the constructor.
    const char* const ops[] = {"AIUnicodeString.NewString", "AIUnicodeString.SetFromBytes"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        host.failCall(op, 'NOPE');
        try {
            ai::UnicodeString s("text");
            ADD_FAILURE() << "no error thrown";
        } catch (const ai::Error& e) {
            EXPECT_EQ(e.code(), 'NOPE');
            EXPECT_STREQ(e.what(), "host error 'NOPE'");
        }
    }
    // A code made of four characters is shown quoted, this one as a plain number.
    EXPECT_STREQ(ai::Error(-108).what(), "host error -108");
}

TEST_F(KitWrappers, FilePathsBuildPathsAndLookAtTheDisk)
{
    const std::string dir = kvtest::kitTempRoot();
    ai::FilePath p{ai::UnicodeString(dir)};
    EXPECT_TRUE(p.IsDirectory());
    ai::FilePath file(p);
    // Both calls return the path, so they chain: dir, dir/presets, dir/presets.txt. Only the path
    // text changes. No file is made, which is why Exists is false below.
    file.AddComponent(ai::UnicodeString("presets")).AddExtension(ai::UnicodeString("txt"));
    EXPECT_EQ(file.GetFullPath().as_UTF8(), dir + "/presets.txt");
    EXPECT_EQ(file.GetFileName(false).as_UTF8(), "presets");
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(p.GetFullPath().as_UTF8(), dir); // the copy was deep
    file.RemoveComponent();
    EXPECT_EQ(file.GetFullPath().as_UTF8(), dir);
    try {
        file.AddComponent(ai::UnicodeString("a/b"));
        ADD_FAILURE() << "a component with a slash was taken";
    } catch (const ai::Error& e) {
        EXPECT_EQ(e.code(), 'PARM');
    }
}

TEST_F(KitWrappers, NumbersUseTheHostsDefaultFormat)
{
    const ai::NumberFormat format;
    // The last argument keeps trailing zeros: 45 at three places gives 45.000, while 2.5 without
    // it stays 2.5.
    EXPECT_EQ(format.toString(AIReal(45), 3, true).as_UTF8(), "45.000");
    EXPECT_EQ(format.toString(AIReal(2.5), 3).as_UTF8(), "2.5");
}

TEST_F(KitWrappers, AppContextPopsWhatItPushedAndReportsAFailedPush)
{
    {
        // The inner scope makes the destructor pop the context before the count is read again.
        AppContext context(host.pluginRef());
        EXPECT_EQ(context.result(), 0);
        EXPECT_EQ(host.delta(start).at("contexts"), 1);
    }
    // The delta lists only kinds whose count changed, so a balanced push and pop shows as a
    // missing key, not as a zero.
    EXPECT_EQ(host.delta(start).count("contexts"), 0u);
    AppContext stranger(nullptr); // not the plug-in: refused, nothing to pop
    // A refused push is kept as a result code for the caller to read; the constructor does not
    // throw.
    EXPECT_EQ(stranger.result(), 'HND?');
}

} // namespace
