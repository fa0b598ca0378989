// Writing and reading tagged text blocks (see the header for the format and the bounds).
#include "presets/TaggedTextBlock.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "core/StringUtils.h"
#include "presets/PresetName.h"
#include "presets/TagValueText.h"

#include <cstring>

namespace {

constexpr char kHeaderMark = '$';
constexpr char kTab = '\t';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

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
        if (!formatTagValue(type, field, value, sizeof value - 1, &length))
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
        parseTagValue(type, value, field);
        break;
    }
    }
    return true;
}
