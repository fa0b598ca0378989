// UTF-8 care for preset names (see the header).
#include "presets/PresetName.h"

#include <cstring>

namespace {

// U+FFFD, shown in place of every byte that is not part of a whole character.
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";
constexpr std::size_t kReplacementBytes = sizeof(kReplacementCharacter) - 1;
// The longest UTF-8 sequence.
constexpr std::size_t kMaxSequenceBytes = 4;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed character that starts at s[0] (of `left` bytes), 0 when there
// is none there.
std::size_t wellFormedLength(const unsigned char* s, std::size_t left)
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 4;
        if (c == 0xF0)
            low = 0x90; // no overlong forms
        else if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < need || s[1] < low || s[1] > high)
        return 0;
    for (std::size_t k = 2; k < need; ++k)
        if (!isContinuation(s[k]))
            return 0;
    return need;
}

} // namespace

std::size_t utf8WholePrefix(const char* text, std::size_t length, std::size_t maxBytes)
{
    if (length <= maxBytes)
        return length;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    // The cut lies inside a character when the byte after it continues one: go back to that
    // character's lead byte, but never further than one sequence can reach. Stray continuation
    // bytes without a lead are cut where they are.
    std::size_t cut = maxBytes;
    for (std::size_t back = 0; back < kMaxSequenceBytes && cut > 0 && isContinuation(s[cut]); ++back)
        --cut;
    return s[cut] >= 0xC0 ? cut : maxBytes;
}

bool isValidUTF8(const char* text, std::size_t length)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length;) {
        const std::size_t n = wellFormedLength(s + i, length - i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::size_t copyAsValidUTF8(const char* text, std::size_t length, char* out, std::size_t outBytes)
{
    if (outBytes == 0)
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const std::size_t room = outBytes - 1;
    std::size_t written = 0;
    for (std::size_t i = 0; i < length;) {
        std::size_t n = wellFormedLength(s + i, length - i);
        const char* piece = text + i;
        std::size_t pieceBytes = n;
        if (n == 0) {
            piece = kReplacementCharacter;
            pieceBytes = kReplacementBytes;
            n = 1;
        }
        if (written + pieceBytes > room)
            break;
        std::memcpy(out + written, piece, pieceBytes);
        written += pieceBytes;
        i += n;
    }
    out[written] = '\0';
    return written;
}
