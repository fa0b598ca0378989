/*
 * Turns bytes into padded BASE64 text and back, keeping no state between calls. The encoder packs
 * three bytes into a 24-bit number and reads that as four 6-bit indexes into the alphabet; the
 * decoder undoes the same packing with the help of valueOf. Decoding first strips blanks, then
 * works in groups of four, and replaces the caller's vector once the last group has passed, so a
 * refused text leaves it as it was.
 */
#include "svg/SvgBase64.h"

#include <algorithm>

namespace khost::svg {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string encodeBase64(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (n > 1)
            v |= std::uint32_t(bytes[i + 1]) << 8;
        if (n > 2)
            v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            clean += c;
    // Empty or all-blank text passes here with length 0 and decodes to no bytes.
    if (clean.size() % 4 != 0)
        return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int v[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = clean[i + std::size_t(j)];
            // Padding counts in the last two places of the final group: "TQ==" gives v = 19, 16,
            // 0, 0 with pad 2, which yields the single byte 77.
            if (c == '=' && last && j >= 2) {
                v[j] = 0;
                ++pad;
                continue;
            }
            if (pad > 0 || (v[j] = valueOf(c)) < 0)
                return false; // a character after padding, or outside the alphabet
        }
        const std::uint32_t w = std::uint32_t(v[0]) << 18 | std::uint32_t(v[1]) << 12 | std::uint32_t(v[2]) << 6 |
                                std::uint32_t(v[3]);
        bytes.push_back(std::uint8_t(w >> 16));
        if (pad < 2)
            bytes.push_back(std::uint8_t(w >> 8));
        if (pad < 1)
            bytes.push_back(std::uint8_t(w));
    }
    out = std::move(bytes);
    return true;
}

} // namespace khost::svg
