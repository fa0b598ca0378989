/*
 * Validates and cleans UTF-8 and converts it to and from Mac Roman and CP932. sequenceAt is the
 * base: validation, cleaning, Mac Roman output and the stepping over characters iconv refuses all
 * rely on its lengths. Mac Roman uses a table, while CP932 goes through two shared iconv
 * converters built on first use, whose state each run resets, so runs must not overlap.
 * convertBuffer joins the parts: it brings the source to valid UTF-8, encodes that for the target
 * and cuts the result to the caller's capacity.
 */
#include "services/Encoding.h"

#include "AIServiceSuites.h"
#include "HostServices.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace khost::enc {
namespace {

constexpr char kReplacement = '?';
// Output room per conversion round: CP932 grows at most threefold into UTF-8 (a half-width
// katakana byte); a smaller first guess only costs another round.
constexpr std::size_t kGrowthGuess = 2;
// Guarantees room for at least one whole character per round. A single katakana byte needs 3 bytes
// of output but the guess alone gives 2; iconv would then report E2BIG without consuming anything
// and the loop in run would never end. With this the chunk has 1 x 2 + 16 = 18 bytes.
constexpr std::size_t kMinChunk = 16;

// The upper half of Mac Roman; the lower half is ASCII.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// CP932 lead and trail byte ranges, to step over a whole unknown two-byte code.
bool isCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Trail bytes overlap ASCII letters, so this test means something only right after a lead byte.
bool isCp932Trail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// One iconv descriptor per direction, opened on first use and kept for the run: the host is
// single-threaded, and each conversion resets the (stateless) converter first.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as (iconv_t)-1, not as null; such a descriptor must be neither
    // used nor closed.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; at a byte the converter refuses, `skip(in, i)` says how many input
    // bytes one "?" stands for.
    template <class Skip>
    std::string run(std::string_view in, Skip skip)
    {
        std::string out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> chunk(in.size() * kGrowthGuess + kMinChunk);
        std::size_t pos = 0;
        while (pos < in.size()) {
            // iconv's signature wants a non-const pointer, although it only advances the pointer
            // and does not write to the input.
            char* inPtr = const_cast<char*>(in.data() + pos);
            std::size_t inLeft = in.size() - pos;
            char* outPtr = chunk.data();
            std::size_t outLeft = chunk.size();
            const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            // Saved at once, because the append below may allocate and change errno.
            const int error = errno;
            // Kept before the result is examined: iconv may have converted good text ahead of the
            // byte that stopped it.
            out.append(chunk.data(), chunk.size() - outLeft);
            pos = in.size() - inLeft;
            if (r != static_cast<std::size_t>(-1))
                break;
            // Only the chunk was full. Its content is already saved, so the next round starts at
            // pos with an empty chunk.
            if (error == E2BIG)
                continue;
            out.push_back(kReplacement);
            // EILSEQ: a refused character; EINVAL: a code cut at the end of the text.
            pos = error == EINVAL ? in.size() : pos + skip(in, pos);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& fromCp932()
{
    static Converter c("UTF-8", "CP932");
    return c;
}

Converter& toCp932()
{
    static Converter c("CP932", "UTF-8");
    return c;
}

bool knownEncoding(ai::int32 e) { return e == kAIUTF8CharacterEncoding || e == kAIJapaneseCharacterEncoding; }

} // namespace

std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t* codePoint)
{
    if (i >= s.size())
        return 0;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c < 0x80) {
        n = 1;
        cp = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        // Leads begin at 0xC2 because 0xC0 and 0xC1 could only give overlong forms of ASCII: C1 BF
        // would decode to 0x7F.
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0; // overlong
        if (c == 0xED)
            hi = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90; // overlong
        if (c == 0xF4)
            hi = 0x8F; // beyond U+10FFFF
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards cannot start a sequence.
        return 0;
    }
    // Subtracting cannot wrap, since i < s.size() was checked at the top.
    if (s.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char t = b(k);
        if (!isContinuation(t) || (k == 1 && (t < lo || t > hi)))
            return 0;
        // Each trail byte adds six bits. For E2 82 AC, cp goes from 0x02 to 0x82 to 0x20AC, the
        // euro sign.
        cp = (cp << 6) | (t & 0x3F);
    }
    // Set only after the whole sequence has passed, so a caller's value survives a failed call.
    if (codePoint)
        *codePoint = cp;
    return n;
}

bool isValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceAt(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string sanitizeUtf8(std::string_view s)
{
    std::string out;
    // Enough for any input, as the result is never longer: a bad byte becomes one "?" and good
    // sequences are copied unchanged.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceAt(s, i);
        if (n == 0) {
            out.push_back(kReplacement);
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// Picks the shortest form by range; U+00E9 becomes C3 A9. Surrogates and values beyond U+10FFFF
// are not checked, so callers must pass real characters.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::size_t wholeCharacterPrefix(std::string_view utf8, std::size_t capacity)
{
    if (capacity >= utf8.size())
        return utf8.size();
    std::size_t end = capacity;
    // utf8[end] is the first byte left out; if it is a continuation byte the cut lies inside a
    // character and moves back to its lead. For 61 C3 A9 and capacity 2, end goes from 2 to 1 and
    // only the "a" remains.
    while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    return end;
}

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        // Counts lead bytes without decoding, which is right only for valid UTF-8. Leads from 0xF0
        // start four-byte characters, which need a surrogate pair.
        if (!isContinuation(c))
            units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string macRomanToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
        appendUtf8(out, c < 0x80 ? char32_t(c) : char32_t(kMacRomanHigh[c - 0x80]));
    return out;
}

std::string utf8ToMacRoman(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t n = sequenceAt(utf8, i, &cp);
        i += n ? n : 1;
        // Stays "?" both for an invalid byte and for a character the table lacks.
        char byte = kReplacement;
        if (n && cp < 0x80) {
            byte = char(cp);
        } else if (n) {
            for (std::size_t k = 0; k < kMacRomanHigh.size(); ++k) {
                if (kMacRomanHigh[k] == cp) {
                    // The table position gives the byte: U+00C5 is at index 1, so it becomes 0x81.
                    byte = char(0x80 + k);
                    break;
                }
            }
        }
        out.push_back(byte);
    }
    return out;
}

std::string cp932ToUtf8(std::string_view bytes, bool* ok)
{
    Converter& c = fromCp932();
    if (ok)
        *ok = c.ok();
    if (!c.ok())
        return {};
    return c.run(bytes, [](std::string_view in, std::size_t i) -> std::size_t {
        // Skips two bytes only if they form a lead and trail pair. In 81 20 the second is no trail
        // byte, so just 81 is replaced and the space is converted in the next round.
        const bool pair = i + 1 < in.size() && isCp932Lead(static_cast<unsigned char>(in[i])) &&
                          isCp932Trail(static_cast<unsigned char>(in[i + 1]));
        return pair ? 2 : 1;
    });
}

std::string utf8ToCp932(std::string_view utf8, bool* ok)
{
    Converter& c = toCp932();
    if (ok)
        *ok = c.ok();
    if (!c.ok())
        return {};
    // Clean first, so that every byte iconv refuses starts a whole, valid character.
    const std::string clean = sanitizeUtf8(utf8);
    return c.run(clean, [](std::string_view in, std::size_t i) -> std::size_t {
        const std::size_t n = sequenceAt(in, i);
        return n ? n : 1;
    });
}

AIErr convertBuffer(const void* src, std::size_t srcBytes, ai::int32 srcEncoding, void* dst, std::size_t capacity,
                    ai::int32 dstEncoding, std::size_t* written)
{
    // A null src is accepted with zero bytes and a null dst with zero capacity. These refusals,
    // like the iconv one below, leave *written untouched.
    if (!knownEncoding(srcEncoding) || !knownEncoding(dstEncoding) || !written || (!src && srcBytes > 0) ||
        (!dst && capacity > 0))
        return kBadParameterErr;
    // Copied before anything is written: the caller may convert in place.
    const std::string input(static_cast<const char*>(src), srcBytes);
    bool readOk = true, writeOk = true;
    const std::string utf8 =
        srcEncoding == kAIJapaneseCharacterEncoding ? cp932ToUtf8(input, &readOk) : sanitizeUtf8(input);
    // Equal encodings take the same path, so UTF-8 to UTF-8 still replaces bad bytes and CP932 to
    // CP932 makes a round trip through UTF-8.
    const std::string output = dstEncoding == kAIJapaneseCharacterEncoding ? utf8ToCp932(utf8, &writeOk) : utf8;
    if (!readOk || !writeOk) {
        logError("character encoding: this system's iconv cannot convert CP932");
        return kBadParameterErr;
    }
    const std::size_t n = output.size() < capacity ? output.size() : capacity;
    // dst may be null when the capacity is 0, and memcpy must not be given a null pointer.
    if (n > 0)
        std::memcpy(dst, output.data(), n);
    *written = n;
    // With 5 bytes of output and a capacity of 3, 3 bytes are copied, *written is 3 and the answer
    // is kStringTooShortErr; the full size needed is not reported.
    return output.size() > capacity ? kStringTooShortErr : kNoErr;
}

} // namespace khost::enc
