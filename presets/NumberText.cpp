// Locale-free number text through <charconv>, which never looks at the locale.
#include "presets/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

// The six decimals every real is written with.
constexpr int kRealDecimals = 6;

// Tested by hand, as std::isspace would follow the current locale.
bool isBlank(char c)
{
    // scanf's white space in the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Zero means the text did not fit, since even the number 0 takes one byte. Nothing adds a NUL, so
// the caller must use the returned length.
template <class T>
std::size_t formatWith(char* out, std::size_t room, T value)
{
    auto [end, err] = std::to_chars(out, out + room, value);
    return err == std::errc() ? static_cast<std::size_t>(end - out) : 0;
}

} // namespace

std::size_t formatFixed6(char* out, std::size_t room, double value)
{
    // Fixed notation rules out exponents: 0.5 becomes "0.500000", 8 bytes. Too little room answers
    // 0.
    auto [end, err] = std::to_chars(out, out + room, value, std::chars_format::fixed, kRealDecimals);
    return err == std::errc() ? static_cast<std::size_t>(end - out) : 0;
}

std::size_t formatInteger(char* out, std::size_t room, std::int64_t value)
{
    return formatWith(out, room, value);
}

std::size_t formatUnsigned(char* out, std::size_t room, std::uint64_t value)
{
    return formatWith(out, room, value);
}

// Leaves fPos alone, so a failed read does not lose its place. From "  +7" it answers the "7";
// "+-7" gives null, while a "-" alone stays for from_chars to read.
const char* NumberScanner::numberStart() const
{
    if (fFailed)
        return nullptr;
    const char* p = fPos;
    while (isBlank(*p))
        ++p;
    // from_chars takes a "-" but not a "+"; a sign after the sign is no number.
    if (*p == '+') {
        ++p;
        if (*p == '+' || *p == '-')
            return nullptr;
    }
    return p;
}

// Reading stops at the first character that is no digit: "12,5" gives 12 and leaves the position
// at the comma, ready for expect.
bool NumberScanner::readSigned(std::int64_t min, std::int64_t max, std::int64_t* value)
{
    const char* p = numberStart();
    std::int64_t v = 0;
    if (!p) {
        fFailed = true;
        return false;
    }
    auto [end, err] = std::from_chars(p, p + std::strlen(p), v);
    // from_chars reports text that is no number or overflows 64 bits; the range test then holds
    // the field's own limits, so 40000 is refused for a maximum of 32767.
    if (err != std::errc() || v < min || v > max) {
        fFailed = true;
        return false;
    }
    *value = v;
    fPos = end;
    return true;
}

bool NumberScanner::readUnsigned(std::uint64_t max, std::uint64_t* value)
{
    const char* p = numberStart();
    std::uint64_t v = 0;
    // A minus is refused outright, even in "-0".
    if (!p || *p == '-') {
        fFailed = true;
        return false;
    }
    auto [end, err] = std::from_chars(p, p + std::strlen(p), v);
    if (err != std::errc() || v > max) {
        fFailed = true;
        return false;
    }
    *value = v;
    fPos = end;
    return true;
}

namespace {

template <class T>
bool readReal(const char* p, const char** endOut, T* value)
{
    T v = 0;
    auto [end, err] = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which are refused here; a value out of the type's
    // range already comes back as an error.
    if (err != std::errc() || !std::isfinite(v))
        return false;
    *value = v;
    *endOut = end;
    return true;
}

} // namespace

bool NumberScanner::readDouble(double* value)
{
    const char* p = numberStart();
    const char* end = nullptr;
    if (!p || !readReal(p, &end, value)) {
        fFailed = true;
        return false;
    }
    fPos = end;
    return true;
}

// Parsed directly as float, so "1e39" fails here although readDouble takes it.
bool NumberScanner::readFloat(float* value)
{
    const char* p = numberStart();
    const char* end = nullptr;
    if (!p || !readReal(p, &end, value)) {
        fFailed = true;
        return false;
    }
    fPos = end;
    return true;
}

// At the end of the text *fPos is NUL, which fails for an ordinary character and keeps the
// position inside the text.
bool NumberScanner::expect(char c)
{
    if (fFailed || *fPos != c) {
        fFailed = true;
        return false;
    }
    ++fPos;
    return true;
}
