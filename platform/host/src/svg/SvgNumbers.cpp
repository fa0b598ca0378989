/*
 * Writes reals as their shortest exact text and reads numbers, lengths and indexes back without
 * using the locale. scanNumber is the core: it takes one number from a position and moves on, so
 * path and transform parsers can call it in a row. parseNumber and parseLength wrap it and insist
 * that the whole text is used up. The read functions return false on text they refuse and leave
 * the out value unchanged.
 */
#include "svg/SvgNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace khost::svg {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The shortest double text, or the shortest float text when it reads back through double as the
// same float (the CS6 build keeps coordinates as floats).
template <class T>
std::string shortest(T v)
{
    // Shortest round-trip text of a double needs at most 24 characters, so to_chars cannot run out
    // of room and its error code needs no check.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A plain == takes -0 and +0 as equal; the sign test keeps them apart.
bool sameBits(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

struct UnitScale {
    const char* label;
    double points;
};
// Absolute units in points; pixels are points here, as the host's ruler has it.
constexpr UnitScale kUnits[] = {{"pt", 1.0}, {"px", 1.0}, {"in", 72.0}, {"cm", 72.0 / 2.54},
                                {"mm", 72.0 / 25.4}, {"pc", 12.0}};

} // namespace

bool formatReal(AIReal value, std::string& out)
{
    if (!std::isfinite(value)) {
        out.assign(1, '0');
        return false;
    }
    // For float builds the short float text is tried first: 0.1f gives "0.1" and not the long
    // digits of its double value. It is kept if parsing it as a double and narrowing again gives
    // the same float, otherwise the double text below is used.
    if constexpr (sizeof(AIReal) == sizeof(float)) {
        std::string s = shortest(float(value));
        double back = 0;
        if (parseNumber(s, back) && sameBits(double(float(back)), double(value))) {
            out.swap(s);
            return true;
        }
    }
    out = shortest(double(value));
    return true;
}

std::string formatReal(AIReal value)
{
    std::string s;
    formatReal(value, s);
    return s;
}

void skipSeparators(std::string_view text, std::size_t& pos, bool commaOk)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    if (commaOk && pos < text.size() && text[pos] == ',') {
        ++pos;
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
    }
}

// Finds the extent of the number by hand, then lets from_chars convert it. No separator is needed
// between numbers: "10-5" reads as 10 and then -5, and "1.5.5" as 1.5 and then .5. On failure pos
// has moved past the separators but not into the number.
bool scanNumber(std::string_view text, std::size_t& pos, double& out, bool commaOk)
{
    skipSeparators(text, pos, commaOk);
    std::size_t i = pos;
    const std::size_t n = text.size();
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i < n && text[start] == '+')
        start = i; // from_chars takes no '+'
    bool digits = false;
    while (i < n && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    // Digits on one side of the point are enough, so ".5" and "5." pass while "." or a lone sign
    // does not.
    if (!digits)
        return false;
    // An exponent counts only when digits follow it ("1e" is the number 1 and a stray 'e').
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double v = 0;
    const auto r = std::from_chars(text.data() + start, text.data() + i, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large is not a number a drawing can use.
        if (r.ptr != text.data() + i)
            return false;
        // from_chars reports too small and too large alike, so the sign of the exponent decides:
        // "1e-400" becomes 0, "-1e-400" becomes -0, and "1e400" is refused.
        std::string_view digitsText = text.substr(start, i - start);
        const bool negativeExponent = digitsText.find("e-") != std::string_view::npos ||
                                      digitsText.find("E-") != std::string_view::npos;
        if (!negativeExponent)
            return false;
        v = text[start] == '-' ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != text.data() + i) {
        return false;
    }
    out = v;
    pos = i;
    return true;
}

bool parseNumber(std::string_view text, double& out)
{
    std::size_t pos = 0;
    double v = 0;
    if (!scanNumber(text, pos, v, false))
        return false;
    skipSeparators(text, pos, false);
    if (pos != text.size())
        return false;
    out = v;
    return true;
}

// The unit must follow the number directly and in lower case: "1in" gives 72, while "12 pt" is
// refused. "1em" is refused as well: the 'e' has no digits after it, so it is left as part of an
// unknown unit.
bool parseLength(std::string_view text, double& out)
{
    std::size_t pos = 0;
    double v = 0;
    if (!scanNumber(text, pos, v, false))
        return false;
    std::size_t end = text.size();
    while (end > pos && isBlank(text[end - 1]))
        --end;
    const std::string_view unit = text.substr(pos, end - pos);
    if (!unit.empty()) {
        const UnitScale* found = nullptr;
        for (const UnitScale& u : kUnits)
            if (unit == u.label)
                found = &u;
        if (!found)
            return false;
        v *= found->points;
    }
    out = v;
    return true;
}

bool parseIndex(std::string_view text, long& out)
{
    // The largest int32, 2147483647, has ten digits. A larger ten-digit number fails either in
    // from_chars, where long has 32 bits, or at the comparison below.
    if (text.empty() || text.size() > 10)
        return false;
    long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0 || v > 0x7fffffffL)
        return false;
    out = v;
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Longer text is cut after twelve characters and marked with dots inside the quotes.
std::string snippet(std::string_view text, std::size_t pos)
{
    constexpr std::size_t kSnippetLength = 12;
    if (pos >= text.size())
        return "end of data";
    std::string s(text.substr(pos, kSnippetLength));
    if (pos + kSnippetLength < text.size())
        s += "...";
    return "\"" + s + "\"";
}

} // namespace khost::svg
