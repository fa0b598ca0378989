// Text through the host: Shift-JIS (CP932) and UTF-8 with the character encoding suite, and the
// Unicode string suite's bytes, lengths and order.
#include "host/test_services_fixture.h"

#include <cstring>
#include <string>

namespace {

using svctest::ServicesTest;

// Joins n copies of s; zero or a negative n gives an empty string.
std::string repeated(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

constexpr ai::int32 kUTF8 = kAIUTF8CharacterEncoding;
constexpr ai::int32 kSJIS = kAIJapaneseCharacterEncoding;

class EncodingTest : public ServicesTest {
protected:
    // Converts with room to spare; the answer and the bytes written.
    AIErr convert(const std::string& in, ai::int32 from, ai::int32 to, std::string& out, std::size_t capacity = 4096)
    {
        out.assign(capacity, '\0');
        std::size_t written = 0;
        const AIErr e = encoding->ConvertBuffer(in.data(), in.size(), from, out.data(), capacity, to, &written, false);
        // The buffer starts at full capacity and is cut to the count reported. If a call is
        // refused without touching the count, that count is 0 and out ends up empty.
        out.resize(written);
        return e;
    }
};

TEST_F(EncodingTest, ShiftJISRoundTrips)
{
    struct Case {
        const char* name;
        std::string sjis;
        std::string utf8;
    };
    // A literal is split where the next letter would be taken as a hex digit, as before the B. The
    // long run turns 500 single bytes into 1500 of UTF-8, so an output sized from the input length
    // would be too small; convert's 4096 leaves room.
    const Case cases[] = {
        {"ascii", "Default Setting 01", "Default Setting 01"},
        {"kanji", "\x93\xfa\x96\x7b\x8c\xea", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},             // 日本語
        {"hiragana between ascii", "A\x82\xa0" "B", "A\xe3\x81\x82" "B"},                          // AあB
        {"half-width katakana", "\xb1\xb2", "\xef\xbd\xb1\xef\xbd\xb2"},                           // ｱｲ
        {"NEC circled digit", "\x87\x40", "\xe2\x91\xa0"},                                         // ①
        {"wave dash as CP932 has it", "\x81\x60", "\xef\xbd\x9e"},                                 // ～
        {"backslash is a backslash in CP932", "a\\b", "a\\b"},
        {"a long half-width run triples in size", repeated("\xb1", 500), repeated("\xef\xbd\xb1", 500)},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string utf8, back;
        ASSERT_EQ(convert(c.sjis, kSJIS, kUTF8, utf8), 0);
        EXPECT_EQ(utf8, c.utf8);
        // Goes back from the converted text itself, so both directions must agree byte for byte.
        ASSERT_EQ(convert(utf8, kUTF8, kSJIS, back), 0);
        EXPECT_EQ(back, c.sjis);
    }
}

TEST_F(EncodingTest, WhatCannotBeConvertedBecomesOneQuestionMark)
{
    struct Case {
        const char* name;
        std::string in;
        ai::int32 from, to;
        std::string expected;
    };
    // One mark stands for one unit that could not be read. The emoji's four bytes give a single
    // mark, and so does the unassigned pair: its second byte is an ordinary @ in ASCII but is used
    // up with the first. In the third row the bad lead byte is replaced while the bracket after it
    // is kept. The overlong form gives one mark for each of its two bytes.
    const Case cases[] = {
        {"an emoji has no Shift-JIS code", "a\xf0\x9f\x98\x80" "b", kUTF8, kSJIS, "a?b"},
        {"invalid UTF-8 to Shift-JIS", "a\xff" "b", kUTF8, kSJIS, "a?b"},
        {"invalid UTF-8 to UTF-8", "a\xc3(b", kUTF8, kUTF8, "a?(b"},
        {"an overlong form is invalid", "\xc0\xaf", kUTF8, kUTF8, "??"},
        {"an unassigned two-byte code", "x\x85\x40y", kSJIS, kUTF8, "x?y"},
        {"a lead byte cut at the end", "A\x82", kSJIS, kUTF8, "A?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        // A replacement is not a failure: the call still answers 0, so a caller cannot tell from
        // the code that text was lost.
        ASSERT_EQ(convert(c.in, c.from, c.to, out), 0);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(EncodingTest, OverflowWritesExactlyTheCapacity)
{
    const std::string sjis = "\x93\xfa\x96\x7b"; // 日本: six bytes of UTF-8
    // The cut here is by bytes, not characters: capacity 4 gives the three bytes of the first
    // character and one byte of the second. GetAsBytes, tested below, stops at a whole character
    // instead.
    for (std::size_t capacity : {0u, 1u, 4u, 5u}) {
        SCOPED_TRACE(capacity);
        // The filler shows up any byte written past the capacity, including a terminator.
        std::string buffer(8, '#');
        std::size_t written = 99;
        EXPECT_EQ(encoding->ConvertBuffer(sjis.data(), sjis.size(), kSJIS, buffer.data(), capacity, kUTF8, &written,
                                          false),
                  kStringTooShortErr);
        EXPECT_EQ(written, capacity);
        EXPECT_EQ(buffer.substr(0, capacity), std::string("\xe6\x97\xa5\xe6\x9c\xac").substr(0, capacity));
        EXPECT_EQ(buffer.substr(capacity), std::string(8 - capacity, '#')) << "nothing past the capacity, no NUL";
    }
    std::string exact;
    // Six bytes are exactly enough, so no room is needed for a terminator.
    EXPECT_EQ(convert(sjis, kSJIS, kUTF8, exact, 6), 0);
}

TEST_F(EncodingTest, ConvertsInPlace)
{
    // The text grows from 4 to 6 bytes over its own source.
    char buffer[16] = "\x93\xfa\x96\x7b";
    std::size_t written = 0;
    // The first character reads two bytes and writes three, so its output reaches the first byte
    // of the second character. That input has to be read or set aside before it is overwritten.
    ASSERT_EQ(encoding->ConvertBuffer(buffer, 4, kSJIS, buffer, sizeof buffer - 1, kUTF8, &written, false), 0);
    EXPECT_EQ(std::string(buffer, written), "\xe6\x97\xa5\xe6\x9c\xac");
}

TEST_F(EncodingTest, RefusesUnknownEncodingsAndNullPointers)
{
    char out[8];
    // Not 0, so the last check shows that refused calls left the count alone.
    std::size_t written = 5;
    EXPECT_EQ(encoding->ConvertBuffer("a", 1, 0, out, 8, kUTF8, &written, false), kBadParameterErr);
    EXPECT_EQ(encoding->ConvertBuffer("a", 1, kUTF8, out, 8, 2, &written, false), kBadParameterErr);
    // Without somewhere to put the count the call is refused, though both encodings and both
    // buffers are fine.
    EXPECT_EQ(encoding->ConvertBuffer("a", 1, kUTF8, out, 8, kSJIS, nullptr, false), kBadParameterErr);
    EXPECT_EQ(encoding->ConvertBuffer(nullptr, 1, kUTF8, out, 8, kSJIS, &written, false), kBadParameterErr);
    EXPECT_EQ(encoding->ConvertBuffer("a", 1, kUTF8, nullptr, 8, kSJIS, &written, false), kBadParameterErr);
    EXPECT_EQ(written, 5u);
}

TEST_F(ServicesTest, UnicodeStringBytesAreCutAtAWholeCharacter)
{
    AIUStr s = str("a\xc3\xa9\xe6\x97\xa5"); // aé日: 1 + 2 + 3 bytes
    struct Case {
        std::size_t capacity;
        AIErr answer;
        std::string bytes;
    };
    // Capacity 2 has room for a but only half of é, so one byte is written; capacity 5 ends before
    // 日 and gives three. The code still reports the cut, and the count says how much of the buffer
    // is usable.
    const Case cases[] = {
        {0, kStringTooShortErr, ""},
        {1, kStringTooShortErr, "a"},
        {2, kStringTooShortErr, "a"},
        {3, kStringTooShortErr, "a\xc3\xa9"},
        {5, kStringTooShortErr, "a\xc3\xa9"},
        {6, 0, "a\xc3\xa9\xe6\x97\xa5"},
        {9, 0, "a\xc3\xa9\xe6\x97\xa5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        // Longer than the six bytes of the text, so there is a filler byte to look at after the
        // longest answer too.
        std::string buffer(10, '#');
        std::size_t written = 99;
        EXPECT_EQ(strings->GetAsBytes(s, kUTF8, buffer.data(), c.capacity, &written), c.answer);
        EXPECT_EQ(written, c.bytes.size());
        EXPECT_EQ(buffer.substr(0, written), c.bytes);
        EXPECT_EQ(buffer[written], '#') << "no terminator";
    }
}

TEST_F(ServicesTest, UnicodeStringsReadUTF8StrictlyAndMacRoman)
{
    AIUStr s = str("kept");
    // A byte that cannot start a character, a character cut short, a surrogate, and a code just
    // above U+10FFFF. ConvertBuffer would put question marks for bad bytes; here the whole input
    // is refused and the old text stays.
    const std::string invalid[] = {"\xff", "a\xc3", "\xed\xa0\x80" /* a surrogate */, "\xf4\x90\x80\x80"};
    for (const std::string& bytes : invalid) {
        EXPECT_EQ(strings->SetFromBytes(s, bytes.data(), bytes.size(), kUTF8), kBadParameterErr);
        EXPECT_EQ(text(s), "kept");
    }
    // Shift-JIS text has to go through the encoding suite first, since the string suite does not
    // take it, not even for plain ASCII.
    EXPECT_EQ(strings->SetFromBytes(s, "x", 1, kSJIS), kBadParameterErr);

    // Three of these bytes are above ASCII and take two or three bytes each in UTF-8, so four
    // bytes become nine. Reading them back must give the same four.
    const std::string roman = "\x80\xdb\xa5z"; // Ä € • z
    ASSERT_EQ(strings->SetFromBytes(s, roman.data(), roman.size(), kAIPlatformCharacterEncoding), 0);
    EXPECT_EQ(text(s), "\xc3\x84\xe2\x82\xac\xe2\x80\xa2z");
    char out[8];
    std::size_t written = 0;
    ASSERT_EQ(strings->GetAsBytes(s, kAIPlatformCharacterEncoding, out, sizeof out, &written), 0);
    EXPECT_EQ(std::string(out, written), roman);

    AIUStr kanji = str("\xe6\x97\xa5!");
    ASSERT_EQ(strings->GetAsBytes(kanji, kAIPlatformCharacterEncoding, out, sizeof out, &written), 0);
    // Mac Roman has no code for the kanji. Writing replaces it with a mark and still succeeds,
    // unlike the strict reading above.
    EXPECT_EQ(std::string(out, written), "?!");
}

TEST_F(ServicesTest, UnicodeStringLengthOrderAndCopies)
{
    std::size_t units = 0;
    // One unit for a, two for the emoji, one for é.
    ASSERT_EQ(strings->Length(str("a\xf0\x9f\x98\x80\xc3\xa9"), &units), 0); // a😀é
    EXPECT_EQ(units, 4u) << "an emoji takes two UTF-16 units";

    struct Order {
        const char *a, *b;
        ai::int32 order;
    };
    // The order follows character codes, not a dictionary: é is U+00E9 and z is U+007A, so é comes
    // after z. A prefix comes before the longer string, and the answer is exactly -1, 0 or 1.
    const Order orders[] = {{"a", "b", -1}, {"b", "a", 1}, {"ab", "ab", 0}, {"ab", "abc", -1}, {"\xc3\xa9", "z", 1}};
    for (const Order& o : orders) {
        SCOPED_TRACE(std::string(o.a) + " vs " + o.b);
        ai::int32 order = 99;
        ASSERT_EQ(strings->Compare(str(o.a), str(o.b), &order), 0);
        EXPECT_EQ(order, o.order);
    }

    AIUStr s = str("ab");
    // Source and target are the same string, so the text to add must be settled before the target
    // grows.
    ASSERT_EQ(strings->Append(s, s), 0);
    EXPECT_EQ(text(s), "abab");
    AIUStr d = str("old");
    // Copy replaces what the first string held; nothing of the old text remains.
    ASSERT_EQ(strings->Copy(d, s), 0);
    EXPECT_EQ(text(d), "abab");
}

TEST_F(ServicesTest, UnicodeStringsAreCountedAndDisposedOnce)
{
    const khost::Counts before = host.mark();
    AIUStr s = nullptr;
    // Made directly and not with str(), because the fixture would dispose a string from str()
    // again at the end.
    ASSERT_EQ(strings->NewString(&s), 0);
    EXPECT_EQ(host.delta(before).at("unicodeStrings"), 1);
    ASSERT_EQ(strings->DisposeString(s), 0);
    EXPECT_TRUE(host.delta(before).empty());
    EXPECT_EQ(strings->DisposeString(s), kBadHandleErr);
    std::size_t units = 0;
    // Reading through a stale handle is refused just as a second dispose is.
    EXPECT_EQ(strings->Length(s, &units), kBadHandleErr);
    // The address of a local variable, not null but no string either. The host has to check that a
    // handle is one of its own before using it.
    EXPECT_EQ(strings->Length(reinterpret_cast<AIUStr>(&units), &units), kBadHandleErr);
}

} // namespace
