// The plug-in's text helpers, run in-process against the host's own services (character
// encoding, Unicode strings): Shift-JIS to UTF-8, UTF-8 sniffing, length-prefixed strings and the
// trimming of a cut multi-byte tail.
#include "support/PluginSuites.h"

#include "core/KelvaraGlobals.h"
#include "core/StringUtils.h"
#include "khost/Testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The process id in the name keeps test programs running at the same time apart. Whatever an
// earlier process with the same id left at this path is removed, and only the path is returned:
// the folder itself is not created here.
std::string tempRoot(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("kv-strings-" + std::string(name) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

khost::HostConfig hostOnly(const char* name)
{
    khost::HostConfig config;
    config.root = tempRoot(name);
    config.bundle = ""; // host-only: the plug-in's routines run in this process
    return config;
}

// A host in host-only mode with the plug-in's suites filled in-process.
class StringUtilsTest : public ::testing::Test {
protected:
    // The suites are taken from the host, so the host has to be declared first: members are built
    // in the order of their declarations and destroyed in reverse, which lets the suites go while
    // the host still exists.
    StringUtilsTest() : host(hostOnly("host")), suites(host.basicSuite()) {}
    khost::Host host;
    kvtest::PluginSuites suites;
};

TEST_F(StringUtilsTest, ShiftJISToUTF8)
{
    ASSERT_EQ(suites.status(), 0);
    struct Case {
        const char* name;
        std::string input; // Shift-JIS
        std::size_t capacity;
        std::string expected; // UTF-8
    };
    const Case cases[] = {
        {"ascii stays", "Default Setting", 64, "Default Setting"},
        {"kanji", "\x93\xfa\x96\x7b", 64, "\xe6\x97\xa5\xe6\x9c\xac"},                  // 日本
        {"kana and ascii", "A\x82\xa0" "B", 64, "A\xe3\x81\x82" "B"},                      // AあB
        {"half-width katakana", "\xb1", 64, "\xef\xbd\xb1"},                              // ｱ
        {"out of room keeps capacity bytes", "\x93\xfa\x96\x7b", 4, "\xe6\x97\xa5\xe6"},  // cut inside 本
        {"empty", "", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.input;
        // The conversion writes its answer over its input and may need more room than it: the
        // single byte B1 becomes the three bytes EF BD B1. The buffer therefore holds the larger
        // of input and capacity, plus one byte for the null. In the case that runs out of room
        // both are 4, giving 5 bytes: four of text and the end.
        buffer.resize(std::max(c.input.size(), c.capacity) + 1, '\0');
        char* answer = ShiftJIS_To_UTF8(buffer.data(), c.capacity);
        EXPECT_EQ(answer, buffer.data());
        // Going through c_str() stops at the first null. Comparing the buffer itself would take in
        // the padding and fail even when the text is right.
        EXPECT_EQ(std::string(buffer.c_str()), c.expected);
    }
}

TEST(StringUtils, IsUTF8String)
{
    struct Case {
        const char* name;
        const char* text;
        bool expected;
    };
    // A true answer means that a complete multi-byte sequence was found, so plain ASCII and the
    // empty text give false. The first byte above 7F settles it: C3 A9 is complete, and the FF
    // after it no longer counts, while in Shift-JIS text the leading 93 cannot start a sequence
    // and gives false at once.
    const Case cases[] = {
        {"empty", "", false},
        {"one byte", "a", false},
        {"one lead byte alone", "\xc3", false},
        {"pure ascii", "Live Wallpaper", false},
        {"two-byte sequence", "\xc3\xa9", true},
        {"lead then ascii", "\xc3" "A", false},
        {"ascii then three-byte", "ab\xe6\x97\xa5", true},
        {"three-byte cut short", "ab\xe6\x97", false},
        {"four-byte", "\xf0\x9f\x98\x80", true},
        {"continuation first", "a\x80\x80", false},
        {"shift-jis kanji", "\x93\xfa\x96\x7b", false},
        {"decided at the first high byte", "\xc3\xa9\xff", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUTF8String(c.text), c.expected) << c.name;
}

TEST(StringUtils, LengthPrefixedStrings)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"short", "Smart Rounding..."},
        {"longest", std::string(kMaxPStringLength, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two bytes more than the longest text: one for the length in front and one for the null
        // that ends the C string.
        unsigned char buffer[kMaxPStringLength + 2];
        std::memcpy(buffer, c.text.c_str(), c.text.size() + 1);
        // The conversion works in place, so the text moves up one byte to make room for its length
        // and the pointer returned is the buffer itself. "Smart Rounding..." ends up as the byte
        // 17 followed by its 17 characters.
        unsigned char* p = SUctopstr(reinterpret_cast<char*>(buffer));
        ASSERT_EQ(p, buffer);
        EXPECT_EQ(p[0], c.text.size());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), c.text);

        unsigned char copy[kMaxPStringLength + 2] = {};
        pStrCpy2(p, copy);
        // The length byte and the text have to match; the count is the text's size plus one for
        // the length, so nothing behind the text is compared.
        EXPECT_EQ(std::memcmp(copy, p, c.text.size() + 1), 0);

        EXPECT_EQ(std::string(SUptocstr(copy)), c.text);
    }

    // One byte too long for the length byte: refused, text unchanged.
    std::string tooLong(kMaxPStringLength + 1, 'y');
    std::string buffer = tooLong;
    // The text is checked before anything is moved. A refusal after the shift would leave the
    // caller with neither form of the string, which the comparison below would show.
    EXPECT_EQ(SUctopstr(buffer.data()), nullptr);
    EXPECT_EQ(buffer, tooLong);
}

TEST(StringUtils, AdjustMultiByteStrTail)
{
    struct Case {
        const char* name;
        std::string text;
        ai::int32 encoding;
        bool ellipsis;
        std::string expected;
        // The number of text bytes taken off, not the change in length. With the ellipsis, "ab" E6
        // 97 loses 97, E6 and "b", so the cut is 3, yet "a..." is again four bytes long.
        int cut;
    };
    const ai::int32 utf8 = 1, sjis = 17;
    // An ellipsis needs three bytes inside the old length, so whole characters go until it fits.
    // Seven bytes, two kanji and a lone E6, first lose the E6; six bytes and three dots would make
    // nine, so the second kanji goes too, leaving 3 + 3 = 6 bytes and a cut of 4. A text of one
    // byte has no room for dots and ends up empty.
    const Case cases[] = {
        {"utf-8 whole text", "ab\xe6\x97\xa5", utf8, true, "ab\xe6\x97\xa5", 0},
        {"utf-8 two bytes of a three-byte character", "ab\xe6\x97", utf8, false, "ab", 2},
        // The "..." takes the room of "b" too, so the text stays within its 4 bytes.
        {"utf-8 cut with ellipsis stays within the limit", "ab\xe6\x97", utf8, true, "a...", 3},
        {"utf-8 lone two-byte lead", "abc\xc3", utf8, false, "abc", 1},
        {"utf-8 cut four-byte", "x\xf0\x9f\x98", utf8, false, "x", 3},
        {"utf-8 ellipsis after a whole multi-byte character", "\xe6\x97\xa5\xe6\x9c\xac\xe6", utf8, true,
         "\xe6\x97\xa5...", 4},
        {"utf-8 too short for an ellipsis", "\xc3", utf8, true, "", 1},
        {"utf-8 empty", "", utf8, true, "", 0},
        {"shift-jis lead byte last", "ab\x93", sjis, false, "ab", 1},
        {"shift-jis whole kanji", "ab\x93\xfa", sjis, true, "ab\x93\xfa", 0},
        {"shift-jis trail byte that looks like a lead", "\x93\x93", sjis, false, "\x93\x93", 0},
        {"shift-jis cut with ellipsis", "\x93\xfa\x96\x7b\x93", sjis, true, "\x93\xfa...", 3},
        {"other encoding", "ab\xe6\x97", 0, true, "ab\xe6\x97", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.text;
        // The eight spare nulls give a result that grows somewhere to go, so that it is caught by
        // the length check below instead of writing outside the string.
        buffer.resize(c.text.size() + 8, '\0');
        int cut = adjustMultiByteStrTail(buffer.data(), c.encoding, c.ellipsis);
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(std::string(buffer.c_str()), c.expected);
        EXPECT_LE(std::strlen(buffer.c_str()), c.text.size());
    }
}

TEST(StringUtils, RoundValueFromDocRulerUnits)
{
    // The rounding call is given only the value, so the ruler unit reaches it through the globals
    // block, which has to exist before the first call and is set anew for each row.
    kvtest::PluginGlobals globals;
    struct Case {
        const char* name;
        ai::int16 units;
        double value, expected;
    };
    // Halves go away from zero on both sides: 2.5 gives 3, -2.5 gives -3 and -0.125 gives -0.13.
    // The halves used here are exact in binary, so they are true ties; rounding to the even digit
    // would give 2 and -0.12 and fail.
    const Case cases[] = {
        {"inches to hundredths", 1, -0.125, -0.13}, {"inches down", 1, 0.444, 0.44},
        {"centimetres to tenths", 2, -0.25, -0.3}, {"centimetres up", 2, 0.25, 0.3},
        {"points half up", 0, 2.5, 3},              {"points half down", 0, -2.5, -3},
        {"millimetres whole", 3, 1.49, 1},          {"zero", 1, 0, 0},
    };
    // AIReal is single precision in CS6: compare to that.
    const double tolerance = sizeof(AIReal) == 4 ? 1e-6 : 1e-12;
    for (const Case& c : cases) {
        globals->rulerUnits = c.units;
        EXPECT_NEAR(roundValueFromDocRulerUnits_zlk(static_cast<AIReal>(c.value)), c.expected, tolerance) << c.name;
    }
}

TEST(StringUtils, NewRandSeedAlwaysChanges)
{
    ai::int32 seed = 0;
    // Each seed is compared with the one just before it, so a value may come back later in the
    // run. The seed is passed in and out through the same variable, and the first call starts from
    // 0.
    for (int i = 0; i < 1000; ++i) {
        ai::int32 old = seed;
        newRandSeed_zlk(&seed);
        ASSERT_NE(seed, old) << "try " << i;
        ASSERT_GE(seed, 0);
        ASSERT_LT(seed, 1000000000);
    }
}

TEST(StringUtils, InitAIPathStyle)
{
    AIPathStyle style;
    // The fill pattern makes each byte nonzero beforehand, so a field the call forgets cannot pass
    // the checks for zero and false by luck.
    std::memset(&style, 0x5A, sizeof(style));
    AIPathStyle before = style;
    initAIPathStyle(&style);
    EXPECT_FALSE(style.fillPaint);
    EXPECT_FALSE(style.strokePaint);
    EXPECT_EQ(style.fill.color.kind, kNoneColor);
    EXPECT_FALSE(style.fill.overprint);
    EXPECT_EQ(style.stroke.color.kind, kNoneColor);
    EXPECT_FALSE(style.stroke.overprint);
    EXPECT_EQ(style.stroke.width, 0);
    EXPECT_EQ(style.stroke.dash.length, 0);
    EXPECT_EQ(style.stroke.dash.offset, 0);
    EXPECT_EQ(style.stroke.cap, 0);
    EXPECT_EQ(style.stroke.join, 0);
    EXPECT_EQ(style.stroke.miterLimit, 0);
    EXPECT_FALSE(style.clip);
    EXPECT_FALSE(style.lockClip);
    EXPECT_FALSE(style.evenodd);
    EXPECT_EQ(style.resolution, 800);
    // With a dash length of 0 no array entry is in use, and the call is expected to leave them
    // alone: the bytes must still be those of the fill.
    EXPECT_EQ(std::memcmp(style.stroke.dash.array, before.stroke.dash.array, sizeof(style.stroke.dash.array)), 0);
}

} // namespace
