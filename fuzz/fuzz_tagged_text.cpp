// Fuzzes the tagged text block: the reader with every value type and tag against any text, the
// writers against any name and field bytes in any room, and the round trip of the integer and
// text types. Every field and block lives in a heap allocation of exactly its room, so that
// AddressSanitizer sees a single byte written past it.
#include "FuzzHost.h"

#include "presets/TaggedTextBlock.h"

#include "AITypes.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first value type past the last one the block knows, so that unknown codes are tried too.
constexpr ai::int16 kPastLastType = 16;
constexpr ai::int16 kBeforeFirstType = -1;
// The largest room a fuzzed text field or block is given.
constexpr std::size_t kMaxFuzzRoom = 600;

// The bytes a field of the type takes (text types: the room the caller names).
std::size_t fieldBytes(ai::int16 type, std::size_t textRoom)
{
    switch (type) {
    case kTagInt64:
    case kTagUInt64:
    case kTagReal64:
        return 8;
    case kTagInt16:
        return 2;
    case kTagText:
    case kTagPString:
    case kTagSJISPString:
    case kTagLongSJISText:
        return textRoom;
    case kTagBoolean:
        return 1;
    case kTagReal32:
    case kTagFixed:
    case kTagInt32:
        return 4;
    case kTagRealPair:
        return 2 * sizeof(AIReal);
    case kTagColor:
        return sizeof(AIColor);
    case kTagUInt16Triple:
        return 3 * sizeof(ai::uint16);
    default:
        return 1;
    }
}

bool isTextType(ai::int16 type)
{
    return type == kTagText || type == kTagPString || type == kTagSJISPString || type == kTagLongSJISText;
}

std::unique_ptr<unsigned char[]> exactField(std::size_t bytes, const std::uint8_t* fill, std::size_t fillBytes)
{
    std::unique_ptr<unsigned char[]> field(new unsigned char[bytes]);
    for (std::size_t i = 0; i < bytes; ++i)
        field[i] = fillBytes ? fill[i % fillBytes] : 0;
    return field;
}

void fuzzReader(const std::string& text, std::size_t textRoom, const std::uint8_t* seed, std::size_t seedBytes)
{
    std::vector<std::string> tags = {"", "A", "B", "T", "AB", "$", std::string(300, 'A')};
    // A tag taken from the text itself, so that matches happen.
    const std::size_t tab = text.find('\t', 1);
    if (tab != std::string::npos && tab > 1)
        tags.push_back(text.substr(1, tab - 1 < 40 ? tab - 1 : 40));
    for (ai::int16 type = kBeforeFirstType; type <= kPastLastType; ++type) {
        for (const std::string& tag : tags) {
            const std::size_t bytes = fieldBytes(type, textRoom);
            auto field = exactField(bytes, seed, seedBytes);
            getTagValue_fromBlockData(text.c_str(), tag.c_str(), type, field.get(), isTextType(type) ? bytes : 0);
        }
    }
    auto value = exactField(textRoom, nullptr, 0);
    for (const std::string& tag : tags)
        getValueStr_fromBlockData(text.c_str(), tag.c_str(), reinterpret_cast<char*>(value.get()), textRoom);
}

void fuzzWriter(const std::string& name, std::size_t room, const std::uint8_t* bytes, std::size_t count)
{
    std::unique_ptr<char[]> block(new char[room]);
    setHeader_toBlockData(block.get(), name.c_str(), room);
    kvfuzz::require(strnlen(block.get(), room) < room, "a header stays within its room");
    for (ai::int16 type = kBeforeFirstType; type <= kPastLastType; ++type) {
        // A length-prefixed string's field holds whatever its length byte says.
        const std::size_t size = fieldBytes(type, type == kTagPString ? kPStringFieldBytes : 64);
        auto field = exactField(size, bytes, count);
        if (type == kTagText)
            field[size - 1] = 0; // a text field holds its NUL
        setTagValue_toBlockData(block.get(), "T", type, field.get(), room);
        kvfuzz::require(strnlen(block.get(), room) < room, "a block stays within its room");
    }
}

template <class T>
void roundTrip(ai::int16 type, const std::uint8_t* bytes, std::size_t count)
{
    T value{};
    std::memcpy(&value, bytes, count < sizeof value ? count : sizeof value);
    char block[kTaggedBlockBytes];
    setHeader_toBlockData(block, "n");
    kvfuzz::require(setTagValue_toBlockData(block, "V", type, &value), "a number fits a block");
    T back{};
    kvfuzz::require(getTagValue_fromBlockData(block, "V", type, &back), "a written tag is found");
    kvfuzz::require(std::memcmp(&back, &value, sizeof value) == 0, "an integer reads back equal");
}

void textRoundTrip(const std::string& text)
{
    // What a text value may hold: no TAB, CR, LF or NUL, at most 255 bytes of whole characters.
    std::string clean;
    for (char c : text)
        if (c != '\t' && c != '\r' && c != '\n' && c != '\0' && clean.size() < 200)
            clean += c;
    char block[kTaggedBlockBytes];
    setHeader_toBlockData(block, "n");
    kvfuzz::require(setTagValue_toBlockData(block, "V", kTagText, clean.c_str()), "a text fits a block");
    char back[kTextFieldBytes];
    kvfuzz::require(getTagValue_fromBlockData(block, "V", kTagText, back), "a written text is found");
    kvfuzz::require(clean == back, "a text reads back equal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvfuzz::fuzzUserFolder();
    if (size < 1)
        return 0;
    const std::size_t room = 1 + data[0] * kMaxFuzzRoom / 256;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzReader(text, room, data, size);
    fuzzWriter(text, room, data + 1, size - 1);
    roundTrip<ai::int64>(kTagInt64, data + 1, size - 1);
    roundTrip<ai::int16>(kTagInt16, data + 1, size - 1);
    roundTrip<ai::int32>(kTagInt32, data + 1, size - 1);
    roundTrip<ai::uint64>(kTagUInt64, data + 1, size - 1);
    roundTrip<std::uint16_t[3]>(kTagUInt16Triple, data + 1, size - 1);
    textRoundTrip(text);
    return 0;
}
