// Writing and reading tagged text blocks (see the header for the format and the bounds).
#include "presets/TaggedTextBlock.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "core/StringUtils.h"
#include "presets/NumberText.h"
#include "presets/PresetName.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

constexpr char kHeaderMark = '$';
constexpr char kTab = '\t';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kBooleanFalseText[] = "0";
// 16.16 fixed point: the value times this is the stored integer.
constexpr double kFixedOne = 65536.0;
// Colour kinds (AIColorTag) that the text can carry; others are refused on reading.
constexpr ai::int16 kFirstColorKind = kGrayColor;
constexpr ai::int16 kLastColorKind = kNoneColor;
// The number of reals a colour's text carries, whatever its kind.
constexpr int kColorTextReals = 4;
constexpr int kUInt16TripleCount = 3;
constexpr char kUInt16Suffix = 'd';

bool isLineEnd(char c)
{
    return c == kCR || c == kLF;
}

// What a field line search found: where the value starts and how long it is.
struct ValueSpan {
    const char* text = nullptr;
    std::size_t length = 0;
};

// The first line of the block whose tag is `tag` (see the header's line rules).
bool findValue(const char* block, const char* tag, ValueSpan* span)
{
    const std::size_t tagLength = std::strlen(tag);
    if (tagLength > kMaxTagBytes || !block[0] || !block[1])
        return false;
    // The header's "$" is passed, so the header reads as a line with an empty tag.
    const char* p = block + 1;
    while (*p) {
        if (*p == kHeaderMark)
            return false; // the next block
        const char* lineTag = p;
        while (*p && *p != kTab && !isLineEnd(*p))
            ++p;
        if (*p == kTab) {
            const std::size_t length = static_cast<std::size_t>(p - lineTag);
            const char* value = ++p;
            while (*p && !isLineEnd(*p))
                ++p;
            if (length == tagLength && std::memcmp(lineTag, tag, length) == 0) {
                span->text = value;
                span->length = static_cast<std::size_t>(p - value);
                return true;
            }
        }
        // A line without a TAB holds no field: it matches no tag.
        if (isLineEnd(*p)) {
            ++p;
            if (isLineEnd(*p))
                ++p;
        }
    }
    return false;
}

// Copies up to room - 1 bytes of the span and a NUL; answers the bytes copied.
std::size_t copySpan(const ValueSpan& span, char* text, std::size_t room)
{
    if (room == 0)
        return 0;
    const std::size_t n = span.length < room - 1 ? span.length : room - 1;
    std::memmove(text, span.text, n);
    text[n] = '\0';
    return n;
}

// Copies a text value, cut at a whole UTF-8 character when it does not fit.
void copyTextValue(const ValueSpan& span, char* field, std::size_t room)
{
    if (room == 0)
        return;
    const std::size_t n = utf8WholePrefix(span.text, span.length, room - 1);
    std::memmove(field, span.text, n);
    field[n] = '\0';
}

// UTF-8 `text` into Shift-JIS at `out` (room for `room` bytes with the NUL): cut at a whole
// character when it does not fit. False, leaving `out` alone, when the host could not convert.
bool convertToShiftJIS(const char* text, std::size_t length, char* out, std::size_t room)
{
    if (room == 0)
        return false;
    if (length == 0) {
        out[0] = '\0';
        return true;
    }
    if (!sAICharacterEncoding)
        return false;
    std::size_t written = 0;
    AIErr err = sAICharacterEncoding->ConvertBuffer(text, length, kAIUTF8CharacterEncoding, out, room - 1,
                                                    kAIJapaneseCharacterEncoding, &written, true);
    if (err == kStringTooShortErr) {
        out[room - 1] = '\0';
        adjustMultiByteStrTail(out, kAIJapaneseCharacterEncoding, false);
        return true;
    }
    if (err != kNoErr)
        return false;
    out[written < room - 1 ? written : room - 1] = '\0';
    return true;
}

template <class T>
T load(const void* field)
{
    T v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

template <class T>
void store(void* field, T v)
{
    std::memcpy(field, &v, sizeof v);
}

template <class T>
bool readRealInto(NumberScanner& scan, T* out)
{
    if constexpr (std::is_same_v<T, float>)
        return scan.readFloat(out);
    else
        return scan.readDouble(out);
}

template <class T>
bool readSignedInto(NumberScanner& scan, void* field)
{
    std::int64_t v = 0;
    if (!scan.readSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &v))
        return false;
    store(field, static_cast<T>(v));
    return true;
}

// The value text of a field for the types written through the working text, into `out` (room
// for `room` bytes, no NUL); false when it does not fit, so that no value is ever written cut.
bool formatValue(ai::int16 type, const void* field, char* out, std::size_t room, std::size_t* length)
{
    std::size_t n = 0;
    bool fits = true;
    // Every piece a writer below formats is at least one byte long: 0 means it had no room.
    auto append = [&](std::size_t written) {
        if (written == 0)
            fits = false;
        n += written;
    };
    auto appendChar = [&](char c) {
        if (n < room)
            out[n++] = c;
        else
            fits = false;
    };
    switch (type) {
    case kTagInt64:
        append(formatInteger(out, room, load<ai::int64>(field)));
        break;
    case kTagInt16:
        append(formatInteger(out, room, load<ai::int16>(field)));
        break;
    case kTagInt32:
        append(formatInteger(out, room, load<ai::int32>(field)));
        break;
    case kTagUInt64:
        append(formatUnsigned(out, room, load<ai::uint64>(field)));
        break;
    case kTagPString: {
        const auto* p = static_cast<const unsigned char*>(field);
        std::memcpy(out, p + 1, p[0]); // at most 255 bytes: the working text holds them
        n = p[0];
        break;
    }
    case kTagBoolean:
        appendChar(load<ai::uint8>(field) ? '1' : '0');
        break;
    case kTagReal32:
        append(formatFixed6(out, room, load<float>(field)));
        break;
    case kTagReal64:
        append(formatFixed6(out, room, load<double>(field)));
        break;
    case kTagFixed: {
        const AIFixed fixed = load<AIFixed>(field);
        const AIReal real = sAIRealMath ? sAIRealMath->AIFixedToReal(fixed) : static_cast<AIReal>(fixed / kFixedOne);
        append(formatFixed6(out, room, real));
        break;
    }
    case kTagRealPair: {
        AIReal pair[2];
        std::memcpy(pair, field, sizeof pair);
        append(formatFixed6(out, room, pair[0]));
        appendChar(',');
        append(formatFixed6(out + n, room - n, pair[1]));
        break;
    }
    case kTagColor: {
        const AIColor color = load<AIColor>(field);
        AIReal values[kColorTextReals] = {0, 0, 0, 0};
        if (color.kind == kGrayColor) {
            values[0] = color.c.g.gray;
        } else if (color.kind == kFourColor) {
            values[0] = color.c.f.cyan;
            values[1] = color.c.f.magenta;
            values[2] = color.c.f.yellow;
            values[3] = color.c.f.black;
        } else if (color.kind == kThreeColor) {
            values[0] = color.c.rgb.red;
            values[1] = color.c.rgb.green;
            values[2] = color.c.rgb.blue;
        }
        append(formatInteger(out, room, color.kind));
        for (AIReal v : values) {
            appendChar(',');
            append(formatFixed6(out + n, room - n, v));
        }
        break;
    }
    case kTagUInt16Triple: {
        ai::uint16 values[kUInt16TripleCount];
        std::memcpy(values, field, sizeof values);
        for (int i = 0; i < kUInt16TripleCount; ++i) {
            if (i > 0)
                appendChar(',');
            append(formatUnsigned(out + n, room - n, values[i]));
            appendChar(kUInt16Suffix);
        }
        break;
    }
    default:
        break; // types 3, 5 and unknown codes write an empty value
    }
    *length = n;
    return fits;
}

// Converts a value text into the field for the types read through the working text.
void parseValue(ai::int16 type, const char* text, void* field)
{
    NumberScanner scan(text);
    switch (type) {
    case kTagInt64:
        readSignedInto<ai::int64>(scan, field);
        break;
    case kTagInt16:
        readSignedInto<ai::int16>(scan, field);
        break;
    case kTagInt32:
        readSignedInto<ai::int32>(scan, field);
        break;
    case kTagUInt64: {
        std::uint64_t v = 0;
        if (scan.readUnsigned(std::numeric_limits<ai::uint64>::max(), &v))
            store(field, static_cast<ai::uint64>(v));
        break;
    }
    case kTagBoolean:
        store(field, static_cast<ai::uint8>(std::strcmp(text, kBooleanFalseText) != 0));
        break;
    case kTagReal32: {
        float v = 0;
        if (scan.readFloat(&v))
            store(field, v);
        break;
    }
    case kTagReal64: {
        double v = 0;
        if (scan.readDouble(&v))
            store(field, v);
        break;
    }
    case kTagFixed: {
        float v = 0;
        if (!scan.readFloat(&v))
            break;
        // Truncated toward zero; a value the field cannot hold leaves it alone.
        const double scaled = static_cast<double>(v) * kFixedOne;
        if (scaled > static_cast<double>(std::numeric_limits<AIFixed>::min()) - 1.0 &&
            scaled < static_cast<double>(std::numeric_limits<AIFixed>::max()) + 1.0)
            store(field, static_cast<AIFixed>(scaled));
        break;
    }
    case kTagRealPair: {
        AIReal pair[2];
        std::memcpy(pair, field, sizeof pair);
        if (readRealInto(scan, &pair[0]) && scan.expect(','))
            readRealInto(scan, &pair[1]);
        std::memcpy(field, pair, sizeof pair);
        break;
    }
    case kTagColor: {
        std::int64_t kind = 0;
        if (!scan.readSigned(kFirstColorKind, kLastColorKind, &kind))
            break;
        AIColor color = load<AIColor>(field);
        color.kind = static_cast<ai::int16>(kind);
        AIReal values[kColorTextReals];
        int got = 0;
        while (got < kColorTextReals && scan.expect(',') && readRealInto(scan, &values[got]))
            ++got;
        AIReal* targets[kColorTextReals] = {nullptr, nullptr, nullptr, nullptr};
        if (color.kind == kGrayColor) {
            targets[0] = &color.c.g.gray;
        } else if (color.kind == kFourColor) {
            targets[0] = &color.c.f.cyan;
            targets[1] = &color.c.f.magenta;
            targets[2] = &color.c.f.yellow;
            targets[3] = &color.c.f.black;
        } else if (color.kind == kThreeColor) {
            targets[0] = &color.c.rgb.red;
            targets[1] = &color.c.rgb.green;
            targets[2] = &color.c.rgb.blue;
        }
        for (int i = 0; i < got; ++i)
            if (targets[i])
                *targets[i] = values[i];
        store(field, color);
        break;
    }
    case kTagUInt16Triple: {
        ai::uint16 values[kUInt16TripleCount];
        std::memcpy(values, field, sizeof values);
        for (int i = 0; i < kUInt16TripleCount; ++i) {
            std::uint64_t v = 0;
            if ((i > 0 && !scan.expect(',')) || !scan.readUnsigned(std::numeric_limits<ai::uint16>::max(), &v))
                break;
            values[i] = static_cast<ai::uint16>(v);
            if (!scan.expect(kUInt16Suffix))
                break;
        }
        std::memcpy(field, values, sizeof values);
        break;
    }
    default:
        break;
    }
}

// Appends `length` bytes of `text` to the line being built, dropping the bytes that would
// break the line; answers false when they do not fit.
bool appendCleanText(char* line, std::size_t* used, std::size_t room, const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == kTab || isLineEnd(c))
            continue;
        if (*used >= room)
            return false;
        line[(*used)++] = c;
    }
    return true;
}

} // namespace

void setHeader_toBlockData(char* block, const char* name, std::size_t room)
{
    if (room == 0)
        return;
    block[0] = '\0';
    // "$" TAB name CR and the NUL.
    constexpr std::size_t kHeaderFrame = 4;
    if (room < kHeaderFrame)
        return;
    std::size_t used = 0;
    block[used++] = kHeaderMark;
    block[used++] = kTab;
    std::size_t nameRoom = room - kHeaderFrame;
    if (nameRoom > kMaxBlockNameBytes)
        nameRoom = kMaxBlockNameBytes;
    // Drop the line-breaking bytes first, then cut at a whole character (one byte more than
    // the limit is kept, so that a cut inside a character shows).
    char clean[kMaxBlockNameBytes + 2];
    std::size_t cleanLength = 0;
    for (const char* p = name ? name : ""; *p && cleanLength < sizeof clean - 1; ++p)
        if (*p != kTab && !isLineEnd(*p))
            clean[cleanLength++] = *p;
    const std::size_t keep = utf8WholePrefix(clean, cleanLength, nameRoom);
    std::memcpy(block + used, clean, keep);
    used += keep;
    block[used++] = kCR;
    block[used] = '\0';
}

bool setTagValue_toBlockData(char* block, const char* tag, ai::int16 type, const void* field, std::size_t room)
{
    const std::size_t tagLength = std::strlen(tag);
    if (tagLength == 0 || tagLength > kMaxTagBytes || std::strpbrk(tag, "\t\r\n$"))
        return false;
    const std::size_t start = strnlen(block, room);
    if (start >= room)
        return false; // no terminator within the room: nothing can be appended safely
    // The line is built in place; the NUL at `start` is written back when it does not fit.
    char* line = block + start;
    const std::size_t lineRoom = room - start - 1; // leaves room for the NUL
    std::size_t used = 0;
    auto fail = [&] {
        block[start] = '\0';
        return false;
    };
    if (tagLength + 1 > lineRoom)
        return fail();
    std::memcpy(line, tag, tagLength);
    used = tagLength;
    line[used++] = kTab;
    if (type == kTagText) {
        const char* text = static_cast<const char*>(field);
        if (!appendCleanText(line, &used, lineRoom, text, std::strlen(text)))
            return fail();
    } else {
        char value[kTagValueTextBytes];
        std::size_t length = 0;
        if (!formatValue(type, field, value, sizeof value - 1, &length))
            return fail();
        if (type == kTagPString) {
            if (!appendCleanText(line, &used, lineRoom, value, length))
                return fail();
        } else {
            if (used + length > lineRoom)
                return fail();
            std::memcpy(line + used, value, length);
            used += length;
        }
    }
    if (used + 1 > lineRoom)
        return fail();
    line[used++] = kCR;
    line[used] = '\0';
    return true;
}

bool getValueStr_fromBlockData(const char* block, const char* tag, char* text, std::size_t textBytes)
{
    ValueSpan span;
    if (!findValue(block, tag, &span))
        return false;
    copySpan(span, text, textBytes);
    return true;
}

bool getTagValue_fromBlockData(const char* block, const char* tag, ai::int16 type, void* field, std::size_t fieldBytes)
{
    ValueSpan span;
    if (!findValue(block, tag, &span))
        return false;
    switch (type) {
    case kTagText:
        copyTextValue(span, static_cast<char*>(field), fieldBytes ? fieldBytes : kTextFieldBytes);
        break;
    case kTagLongSJISText: {
        // Staged in "Buffer" (the value may be far longer than the working text).
        if (!g || !g->buffer)
            break;
        const std::size_t length = copySpan(span, g->buffer, kBufferBlockSize);
        convertToShiftJIS(g->buffer, length, static_cast<char*>(field), fieldBytes ? fieldBytes : kLongTextFieldBytes);
        break;
    }
    case kTagPString: {
        // The length byte leaves 255 bytes for the text, cut at a whole character.
        const std::size_t room = fieldBytes ? fieldBytes : kPStringFieldBytes;
        if (room < 2)
            break;
        const std::size_t textRoom = room - 1 < kMaxPStringLength ? room - 1 : kMaxPStringLength;
        char* out = static_cast<char*>(field);
        copyTextValue(span, out, textRoom + 1);
        SUctopstr(out);
        break;
    }
    case kTagSJISPString: {
        const std::size_t room = fieldBytes ? fieldBytes : kPStringFieldBytes;
        if (room < 2)
            break;
        const std::size_t textRoom = room - 1 < kMaxPStringLength ? room - 1 : kMaxPStringLength;
        char value[kTagValueTextBytes];
        const std::size_t length = copySpan(span, value, sizeof value);
        char* out = static_cast<char*>(field);
        if (convertToShiftJIS(value, length, out, textRoom + 1))
            SUctopstr(out);
        break;
    }
    default: {
        char value[kTagValueTextBytes];
        copySpan(span, value, sizeof value);
        parseValue(type, value, field);
        break;
    }
    }
    return true;
}
