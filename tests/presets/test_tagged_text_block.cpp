// The tagged text block: the exact text the writers make, every value type read back equal,
// the reader's line and block rules, its bounds against over-long and hostile values, and numbers
// that do not follow the C locale.
#include "presets/preset_fixture.h"

#include "presets/TaggedTextBlock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The writers build a block in blockText by adding to its end, so a test begins with
// setHeader_toBlockData and sets tags after it. The readers are also given string literals, which
// lets a test hand them text the writers would not make.
class TaggedTextBlockTest : public kvtest::PresetStoreTest {
protected:
    char blockText[kTaggedBlockBytes] = {};
};

TEST_F(TaggedTextBlockTest, WritesTheDocumentedText)
{
    // A line is tag, TAB, value and CR; the header has "$" where the tag goes and the name as its
    // value. Reals come out with six decimals, booleans and integers as plain digits, and the
    // lines stand in the order of the calls.
    const double a = 7.2;
    const ai::uint8 b = 1;
    const ai::int32 c = 45;
    setHeader_toBlockData(blockText, "Preset 1");
    EXPECT_TRUE(setTagValue_toBlockData(blockText, "A", kTagReal64, &a));
    EXPECT_TRUE(setTagValue_toBlockData(blockText, "B", kTagBoolean, &b));
    EXPECT_TRUE(setTagValue_toBlockData(blockText, "C", kTagInt32, &c));
    EXPECT_STREQ(blockText, "$\tPreset 1\rA\t7.200000\rB\t1\rC\t45\r");

    // A new header starts the block afresh.
    setHeader_toBlockData(blockText, "");
    EXPECT_STREQ(blockText, "$\t\r");
}

// Every value type: the text written and the value read back from it.
TEST_F(TaggedTextBlockTest, EveryTypeRoundTrips)
{
    struct Slot {
        // Both slots start zeroed, so for the types compared over all 48 bytes a reader that
        // writes beyond the value's own size is caught too. A value added to the cases has to fit
        // in here.
        alignas(8) unsigned char bytes[48];
    };
    struct Case {
        const char* name;
        ai::int16 type;
        std::function<void(void*)> set; // fills the written field
        std::string text;               // the value text it must give
    };
    // The braces zero the components a kind does not use; grey and rgb are compared over the whole
    // AIColor, so leftovers there would fail the test.
    AIColor grey{};
    grey.kind = kGrayColor;
    grey.c.g.gray = 0.25;
    AIColor cmyk{};
    cmyk.kind = kFourColor;
    cmyk.c.f = {0.1f, 0.2f, 0.3f, 0.4f};
    AIColor rgb{};
    rgb.kind = kThreeColor;
    rgb.c.rgb = {1, 0.5, 0};
    // Copies as many bytes as the argument's type has, so the values are given in the exact field
    // type: a plain 45 would be copied as an int.
    auto put = [](auto value) { return [value](void* f) { std::memcpy(f, &value, sizeof value); }; };
    // Several values sit at a limit: 9007199254740993 is 2 to the 53rd plus 1 and would be rounded
    // by a trip through double, and 18446744073709551615 is the largest unsigned 64-bit value. A
    // fixed number is its value times 65536, so 98304 is 1.5 and -16384 is -0.25. A colour's text
    // is its kind and then four numbers, however many the kind uses. The triple has a literal d
    // behind each number.
    const std::vector<Case> cases = {
        {"int64", kTagInt64, put(ai::int64(-9007199254740993LL)), "-9007199254740993"},
        {"int16", kTagInt16, put(ai::int16(-32768)), "-32768"},
        {"text", kTagText, [](void* f) { std::strcpy(static_cast<char*>(f), "caf\xC3\xA9 name"); }, "caf\xC3\xA9 name"},
        {"pstring", kTagPString, [](void* f) { std::memcpy(f, "\x05hello", 6); }, "hello"},
        {"boolean true", kTagBoolean, put(ai::uint8(1)), "1"},
        {"boolean false", kTagBoolean, put(ai::uint8(0)), "0"},
        {"real32", kTagReal32, put(1.25f), "1.250000"},
        {"real64", kTagReal64, put(-2.5), "-2.500000"},
        {"fixed 1.5", kTagFixed, put(AIFixed(98304)), "1.500000"},
        {"fixed -0.25", kTagFixed, put(AIFixed(-16384)), "-0.250000"},
        {"uint64", kTagUInt64, put(ai::uint64(18446744073709551615ULL)), "18446744073709551615"},
        {"int32", kTagInt32, put(ai::int32(45)), "45"},
        {"real pair", kTagRealPair, [](void* f) { AIReal p[2] = {3.5, -1}; std::memcpy(f, p, sizeof p); },
         "3.500000,-1.000000"},
        {"grey colour", kTagColor, put(grey), "0,0.250000,0.000000,0.000000,0.000000"},
        {"rgb colour", kTagColor, put(rgb), "5,1.000000,0.500000,0.000000,0.000000"},
        {"uint16 triple", kTagUInt16Triple, [](void* f) { ai::uint16 v[3] = {1, 2, 3}; std::memcpy(f, v, sizeof v); },
         "1d,2d,3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot written{}, read{};
        c.set(written.bytes);
        setHeader_toBlockData(blockText, "x");
        ASSERT_TRUE(setTagValue_toBlockData(blockText, "T", c.type, written.bytes));
        EXPECT_EQ(std::string(blockText), "$\tx\rT\t" + c.text + "\r");
        ASSERT_TRUE(getTagValue_fromBlockData(blockText, "T", c.type, read.bytes));
        if (c.type == kTagText)
            EXPECT_STREQ(reinterpret_cast<char*>(read.bytes), reinterpret_cast<char*>(written.bytes));
        else if (c.type == kTagColor)
            EXPECT_EQ(std::memcmp(read.bytes, written.bytes, sizeof(AIColor)), 0);
        else
            EXPECT_EQ(std::memcmp(read.bytes, written.bytes, sizeof read.bytes), 0);
    }
    // The four-colour values pass through six decimals: equal to that precision.
    Slot read{};
    setHeader_toBlockData(blockText, "x");
    setTagValue_toBlockData(blockText, "T", kTagColor, &cmyk);
    EXPECT_STREQ(blockText, "$\tx\rT\t1,0.100000,0.200000,0.300000,0.400000\r");
    ASSERT_TRUE(getTagValue_fromBlockData(blockText, "T", kTagColor, read.bytes));
    AIColor back;
    std::memcpy(&back, read.bytes, sizeof back);
    EXPECT_EQ(back.kind, kFourColor);
    EXPECT_NEAR(back.c.f.black, 0.4, 1e-6);
}

TEST_F(TaggedTextBlockTest, OtherColourKindsKeepTheirValues)
{
    AIColor pattern{};
    pattern.kind = kPattern;
    setHeader_toBlockData(blockText, "x");
    setTagValue_toBlockData(blockText, "K", kTagColor, &pattern);
    // This kind still writes four numbers, as zeros. Reading them back sets only the kind: the
    // 0.75 already in the field stays and is not replaced by a zero.
    EXPECT_STREQ(blockText, "$\tx\rK\t2,0.000000,0.000000,0.000000,0.000000\r");
    AIColor field{};
    field.kind = kGrayColor;
    field.c.g.gray = 0.75;
    ASSERT_TRUE(getTagValue_fromBlockData(blockText, "K", kTagColor, &field));
    EXPECT_EQ(field.kind, kPattern);
    EXPECT_EQ(field.c.g.gray, AIReal(0.75));
    // A kind no colour has is refused whole.
    ASSERT_TRUE(getTagValue_fromBlockData("$\tx\rK\t99,1,2,3,4\r", "K", kTagColor, &field));
    EXPECT_EQ(field.kind, kPattern);
}

// What the reader takes as lines, tags and the block's end.
TEST_F(TaggedTextBlockTest, FindsTagsByTheLineRules)
{
    struct Case {
        const char* name;
        const char* block;
        const char* tag;
        bool found;
        ai::int32 value; // read as type 11 when found
    };
    // A line without a TAB is skipped as a whole, and a tag made of "junk", CR and "B" must not
    // match across the line end, although those bytes stand in a row. A later line that begins
    // with "$" ends the search, so the B of the second block is not found from the first.
    const Case cases[] = {
        {"CR lines", "$\tp\rA\t1\rB\t2\r", "B", true, 2},
        {"CR LF lines", "$\tp\r\nA\t1\r\nB\t2\r\n", "B", true, 2},
        {"LF lines", "$\tp\nA\t1\nB\t2\n", "B", true, 2},
        {"LF CR lines", "$\tp\n\rA\t1\n\rB\t2\n\r", "B", true, 2},
        {"whole tag only", "$\tp\rAB\t5\r", "A", false, 0},
        {"longer tag", "$\tp\rA\t5\r", "AB", false, 0},
        {"case matters", "$\tp\ra\t5\r", "A", false, 0},
        {"first line wins", "$\tp\rA\t1\rA\t2\r", "A", true, 1},
        {"stops at the next block", "$\tp\rA\t1\r$\tq\rB\t2\r", "B", false, 0},
        {"no TAB is no field", "$\tp\rB 3\rB\t4\r", "B", true, 4},
        {"no TAB never swallows the next line", "$\tp\rjunk\rB\t4\r", "junk\rB", false, 0},
        {"last line without end", "$\tp\rA\t9", "A", true, 9},
        {"empty block", "", "A", false, 0},
        {"one byte", "$", "A", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai::int32 value = -1;
        EXPECT_EQ(getTagValue_fromBlockData(c.block, c.tag, kTagInt32, &value), c.found);
        EXPECT_EQ(value, c.found ? c.value : -1);
    }
    // The header reads as a line with an empty tag whose value is the block's name.
    char name[64];
    ASSERT_TRUE(getValueStr_fromBlockData("$\tPreset 7\rA\t1\r", "", name, sizeof name));
    EXPECT_STREQ(name, "Preset 7");
}

TEST_F(TaggedTextBlockTest, ValuesThatDoNotParseLeaveTheFieldAlone)
{
    struct Case {
        const char* name;
        ai::int16 type;
        const char* value;
    };
    // The range cases lie just past a limit or well over it: int16 ends at 32767, int32 at
    // 2147483647, and a fixed number, with 16 bits for its signed whole part, below 32768. The
    // texts nan and inf are ones strtod accepts, so the reader has to turn them away on its own.
    const Case cases[] = {
        {"letters for an integer", kTagInt32, "abc"},
        {"int16 overflow", kTagInt16, "40000"},
        {"int32 overflow", kTagInt32, "2147483648"},
        {"negative unsigned", kTagUInt64, "-1"},
        {"not a number", kTagReal64, "nan"},
        {"infinity", kTagReal64, "inf"},
        {"overflowing real", kTagReal64, "1e999"},
        {"empty real", kTagReal64, ""},
        {"double sign", kTagInt32, "+-5"},
        {"fixed past its range", kTagFixed, "40000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("$\tp\rV\t") + c.value + "\r";
        unsigned char field[16];
        // The whole field is filled and checked, so a partial write shows as well.
        std::memset(field, 0x5A, sizeof field);
        EXPECT_TRUE(getTagValue_fromBlockData(text.c_str(), "V", c.type, field));
        for (unsigned char b : field)
            ASSERT_EQ(b, 0x5A) << "the field changed";
    }
    // What scanf takes, this reader takes too: blanks, a plus sign, a partial pair.
    ai::int32 i = 0;
    // Reading stops at the first character that cannot belong to the number, so xyz is ignored. In
    // the pair below, a semicolon stands where the comma should, so only the first number is read;
    // in the triple, the d behind a number may be left out, as after the 5.
    getTagValue_fromBlockData("$\tp\rV\t  +42xyz\r", "V", kTagInt32, &i);
    EXPECT_EQ(i, 42);
    AIReal pair[2] = {7, 7};
    getTagValue_fromBlockData("$\tp\rV\t1.5;2\r", "V", kTagRealPair, pair);
    EXPECT_EQ(pair[0], AIReal(1.5));
    EXPECT_EQ(pair[1], AIReal(7)) << "the number the text does not supply is kept";
    ai::uint16 triple[3] = {9, 9, 9};
    getTagValue_fromBlockData("$\tp\rV\t4d,5\r", "V", kTagUInt16Triple, triple);
    EXPECT_EQ(triple[0], 4);
    EXPECT_EQ(triple[1], 5);
    EXPECT_EQ(triple[2], 9);
}

TEST_F(TaggedTextBlockTest, BooleansAreTrueForAnythingButZero)
{
    // Only the exact text "0" is false. The text is not read as a number: "00" and the empty value
    // both come out as 1.
    const struct {
        const char* value;
        ai::uint8 expected;
    } cases[] = {{"", 1}, {"0", 0}, {"1", 1}, {"00", 1}, {"no", 1}};
    for (const auto& c : cases) {
        ai::uint8 b = 2;
        getTagValue_fromBlockData((std::string("$\tp\rB\t") + c.value + "\r").c_str(), "B", kTagBoolean, &b);
        EXPECT_EQ(b, c.expected) << "'" << c.value << "'";
    }
}

// Fields filled from a block are never overrun, whatever the block holds.
TEST_F(TaggedTextBlockTest, OverLongValuesAreCutToTheirField)
{
    constexpr unsigned char kGuard = 0xEE;
    // The reader's room is measured within field; the bytes of field beyond it and the guard
    // behind must keep 0xEE, so an overrun is caught from its first byte.
    struct Guarded {
        char field[300];
        unsigned char guard[16];
    };
    const std::string longText(400, 'x');
    const std::string e2(150, 'e');
    std::string accented; // 200 two-byte characters: a cut at 255 would fall inside one
    for (int i = 0; i < 200; ++i)
        accented += "\xC3\xA9";

    struct Case {
        const char* name;
        ai::int16 type;
        std::string value;
        std::size_t fieldBytes;
        std::size_t expectedBytes; // of the text read (pstrings: its length byte)
    };
    // A size of 0 stands for the type's default room. Text gives up one byte for its terminator
    // and a pstring one for its length: 32 leaves 31, and 10 leaves 9. A cut that would fall
    // inside a two-byte character moves back: a field of 8 has 7 bytes for text and keeps 6, and
    // 255 becomes 254.
    const Case cases[] = {
        {"text cut to its field", kTagText, longText, 32, 31},
        {"text cut to the default room", kTagText, longText, 0, kTextFieldBytes - 1},
        {"text cut at a whole character", kTagText, accented, 8, 6},
        {"pstring of 400 bytes", kTagPString, longText, 0, 255},
        {"pstring cut at a whole character", kTagPString, accented, 0, 254},
        {"pstring in a small field", kTagPString, longText, 10, 9},
        {"Shift-JIS pstring", kTagSJISPString, e2 + e2, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "$\tp\rT\t" + c.value + "\r";
        Guarded g;
        std::memset(&g, kGuard, sizeof g);
        ASSERT_TRUE(getTagValue_fromBlockData(text.c_str(), "T", c.type, g.field, c.fieldBytes));
        const std::size_t room = c.fieldBytes ? c.fieldBytes : (c.type == kTagText ? kTextFieldBytes : kPStringFieldBytes);
        for (std::size_t i = room; i < sizeof g.field; ++i)
            ASSERT_EQ(static_cast<unsigned char>(g.field[i]), kGuard) << "written past the field at " << i;
        for (unsigned char b : g.guard)
            ASSERT_EQ(b, kGuard);
        if (c.type == kTagText)
            EXPECT_EQ(std::strlen(g.field), c.expectedBytes);
        else
            EXPECT_EQ(static_cast<unsigned char>(g.field[0]), c.expectedBytes);
    }
    // A numeric value longer than the working text is read from its first 511 bytes.
    const std::string digits = "$\tp\rN\t" + std::string(600, '0') + "7\r";
    // Starts at 5 so that 0 can only come from parsing; the 7 stands behind 600 zeros, beyond the
    // part that is read.
    ai::int32 n = 5;
    getTagValue_fromBlockData(digits.c_str(), "N", kTagInt32, &n);
    EXPECT_EQ(n, 0);
}

TEST_F(TaggedTextBlockTest, ShiftJISTypesConvertFromUTF8)
{
    ASSERT_EQ(suites.status(), 0);
    std::vector<char> longField(kLongTextFieldBytes, 'z');
    ASSERT_TRUE(getTagValue_fromBlockData("$\tp\rT\t\xE6\x97\xA5\xE6\x9C\xAC\r", "T", kTagLongSJISText, longField.data()));
    EXPECT_STREQ(longField.data(), "\x93\xfa\x96\x7b"); // 日本
    // An empty value is still a value here: it replaces the text of the call before with an empty
    // string, whereas an empty real leaves its field alone.
    ASSERT_TRUE(getTagValue_fromBlockData("$\tp\rT\t\r", "T", kTagLongSJISText, longField.data()));
    EXPECT_STREQ(longField.data(), "");

    unsigned char pstr[kPStringFieldBytes];
    // The length byte counts the bytes after conversion: A stays one byte, and the kana goes from
    // three bytes in UTF-8 to two in Shift-JIS, which makes 3.
    ASSERT_TRUE(getTagValue_fromBlockData("$\tp\rT\tA\xE3\x81\x82\r", "T", kTagSJISPString, pstr));
    EXPECT_EQ(pstr[0], 3);
    EXPECT_EQ(std::memcmp(pstr + 1, "A\x82\xa0", 3), 0);

    // Out of room: the text is cut so that no half character stays (a field of 4 bytes holds
    // three: one and a half kanji, so one).
    char small[4];
    ASSERT_TRUE(getTagValue_fromBlockData("$\tp\rT\t\xE6\x97\xA5\xE6\x9C\xAC\r", "T", kTagLongSJISText, small, sizeof small));
    EXPECT_STREQ(small, "\x93\xfa");
}

TEST_F(TaggedTextBlockTest, WritersStayWithinTheirRoom)
{
    // A block with room for 40 bytes takes the header and two lines, then refuses whole lines.
    constexpr std::size_t kRoom = 40;
    char small[kRoom + 8];
    std::memset(small, '#', sizeof small);
    const double v = 123.0;
    setHeader_toBlockData(small, "name", kRoom);
    EXPECT_TRUE(setTagValue_toBlockData(small, "A", kTagReal64, &v, kRoom)); // 13 bytes
    EXPECT_TRUE(setTagValue_toBlockData(small, "B", kTagReal64, &v, kRoom));
    const std::string before = small;
    EXPECT_FALSE(setTagValue_toBlockData(small, "C", kTagReal64, &v, kRoom));
    EXPECT_EQ(std::string(small), before) << "a line that does not fit is left out whole";
    EXPECT_LT(before.size(), kRoom);
    for (std::size_t i = kRoom; i < sizeof small; ++i)
        EXPECT_EQ(small[i], '#');

    // Tags that would break the block are refused.
    for (const char* tag : {"", "A\tB", "A\rB", "$A", "A$"}) {
        // These tags would mislead a reader: an empty tag is how the header is asked for, a TAB
        // would end the tag early, a CR would end the line, and "$" marks the start of a block. A
        // refusal leaves the block as it was.
        setHeader_toBlockData(blockText, "n");
        EXPECT_FALSE(setTagValue_toBlockData(blockText, tag, kTagReal64, &v)) << tag;
        EXPECT_STREQ(blockText, "$\tn\r");
    }
    // Text values lose the bytes that would end the line or mark a block.
    setHeader_toBlockData(blockText, "n");
    // The "$" may stay, because inside a value it does not stand at the start of a line, where a
    // block would begin.
    EXPECT_TRUE(setTagValue_toBlockData(blockText, "T", kTagText, "a\tb\rc\nd$"));
    EXPECT_STREQ(blockText, "$\tn\rT\tabcd$\r");
}

TEST_F(TaggedTextBlockTest, HeaderNamesAreCleanedAndCut)
{
    setHeader_toBlockData(blockText, "a\tb\rc\nd");
    EXPECT_STREQ(blockText, "$\tabcd\r");

    std::string accented; // 130 two-byte characters, 260 bytes
    for (int i = 0; i < 130; ++i)
        accented += "\xC3\xA9";
    // The 255th byte is the first half of the 128th character, so 127 characters remain, 254
    // bytes; "$", TAB and CR bring the header to 257.
    setHeader_toBlockData(blockText, accented.c_str());
    const std::string header = blockText;
    EXPECT_EQ(header.size(), 2 + 254 + 1) << "cut to 255 bytes, then to the last whole character";
    EXPECT_EQ(header.substr(2, 254), accented.substr(0, 254));
}

// Writes and reads in a locale whose decimal separator is a comma: the text stays the same.
TEST_F(TaggedTextBlockTest, NumbersIgnoreTheCLocale)
{
    // The locale is built in the test's own folder, so the test does not depend on which locales
    // are installed. Where it cannot be built, the test is skipped, not failed.
    const std::string localeDir = root().string() + "/locale";
    std::filesystem::create_directories(localeDir);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + localeDir + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
    ::setenv("LOCPATH", localeDir.c_str(), 1);
    // LOCPATH has to be set before this call, since the C library looks there for the locale's
    // files.
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!set) {
        ::unsetenv("LOCPATH");
        GTEST_SKIP() << "de_DE.UTF-8 cannot be selected";
    }
    // A plain snprintf shows whether the comma is really in effect; without that the checks below
    // could pass and prove nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string probeText = probe;

    const double v = 7.2;
    setHeader_toBlockData(blockText, "n");
    setTagValue_toBlockData(blockText, "A", kTagReal64, &v);
    const std::string written = blockText;
    double back = 0;
    // Read with strtod, this text would stop at the point, which is not the separator in this
    // locale, and give 3 instead of 3.75.
    getTagValue_fromBlockData("$\tn\rA\t3.750000\r", "A", kTagReal64, &back);
    float backFloat = 0;
    getTagValue_fromBlockData("$\tn\rA\t3.750000\r", "A", kTagReal32, &backFloat);

    // Put back before the checks: a failed ASSERT returns from the test at once and would leave
    // the comma in force for later tests in the same process. Hence the results are held in
    // variables and compared afterwards.
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
    ASSERT_EQ(probeText, "1,5") << "the locale is in effect";
    EXPECT_EQ(written, "$\tn\rA\t7.200000\r");
    EXPECT_EQ(back, 3.75);
    EXPECT_EQ(backFloat, 3.75f);
}

} // namespace
