#include "services/UnitText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace khost::units {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerCentimetre = 72.0 / 2.54;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kPointsPerPica = 12.0;
constexpr double kPointsPerPixel = 1.0;

struct UnitWord {
    std::string_view word;
    double points;
};
// The words a length may carry; "\"" (inches) is handled apart, being no word.
constexpr std::array<UnitWord, 12> kUnitWords = {{
    {"pt", 1.0},
    {"point", 1.0},
    {"points", 1.0},
    {"in", kPointsPerInch},
    {"inch", kPointsPerInch},
    {"inches", kPointsPerInch},
    {"cm", kPointsPerCentimetre},
    {"mm", kPointsPerMillimetre},
    {"pc", kPointsPerPica},
    {"pica", kPointsPerPica},
    {"picas", kPointsPerPica},
    {"px", kPointsPerPixel},
}};

// A double has no more significant decimal digits than this worth writing.
constexpr int kMaxSignificantDigits = 17;
// Room for "%.*e" of a double at that many digits, sign and exponent included.
constexpr std::size_t kScientificBuffer = 64;

// U+2212 MINUS SIGN in UTF-8, read as "-".
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        char c = a[k];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != b[k])
            return false;
    }
    return true;
}

// A value met while reading an expression: a length in points, or a bare scalar.
struct Quantity {
    double value = 0;
    bool length = false;
};

class Reader {
public:
    Reader(std::string_view text, ai::int16 rulerUnits) : s_(text), unit_(pointsPerUnit(rulerUnits)) {}

    bool atEnd()
    {
        skipBlanks();
        return i_ == s_.size();
    }

    // [sign] number [unit], for a plain number read.
    bool signedNumber(double& value)
    {
        skipBlanks();
        bool negative = false;
        if (peek('+')) {
            ++i_;
        } else if (takeMinus()) {
            negative = true;
        }
        double scale = 0;
        if (!number(value) || !unit(scale))
            return false;
        if (negative)
            value = -value;
        return true;
    }

    bool expression(Quantity& out, int depth)
    {
        if (depth > kMaxNesting || !term(out, depth))
            return false;
        for (;;) {
            skipBlanks();
            bool minus = false;
            if (peek('+')) {
                ++i_;
            } else if (takeMinus()) {
                minus = true;
            } else {
                return true;
            }
            Quantity rhs;
            if (!term(rhs, depth))
                return false;
            if (out.length != rhs.length) {
                // A scalar meeting a length is a length in ruler units.
                Quantity& scalar = out.length ? rhs : out;
                scalar.value *= unit_;
                scalar.length = true;
            }
            out.value = minus ? out.value - rhs.value : out.value + rhs.value;
            if (!std::isfinite(out.value))
                return false;
        }
    }

    // The answer in points: a scalar result is in ruler units.
    double inPoints(const Quantity& q) const { return q.length ? q.value : q.value * unit_; }

private:
    void skipBlanks()
    {
        while (i_ < s_.size() && isBlank(s_[i_]))
            ++i_;
    }

    bool peek(char c) const { return i_ < s_.size() && s_[i_] == c; }

    bool takeMinus()
    {
        if (peek('-')) {
            ++i_;
            return true;
        }
        if (s_.substr(i_, kMinusSign.size()) == kMinusSign) {
            i_ += kMinusSign.size();
            return true;
        }
        return false;
    }

    // digits ["." digits] | "." digits, then an optional exponent; no sign.
    bool number(double& value)
    {
        const std::size_t start = i_;
        std::size_t digits = 0;
        while (i_ < s_.size() && isDigit(s_[i_]))
            ++i_, ++digits;
        if (peek('.')) {
            ++i_;
            while (i_ < s_.size() && isDigit(s_[i_]))
                ++i_, ++digits;
        }
        if (digits == 0) {
            i_ = start;
            return false;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            std::size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-'))
                ++j;
            if (j < s_.size() && isDigit(s_[j])) {
                while (j < s_.size() && isDigit(s_[j]))
                    ++j;
                i_ = j;
            }
        }
        double v = 0;
        const char* end = s_.data() + i_;
        const auto r = std::from_chars(s_.data() + start, end, v);
        if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
            return false;
        value = v;
        return true;
    }

    // An optional unit after a number: `points` is its size in points, 0 when there is none.
    // A word that is no unit fails.
    bool unit(double& points)
    {
        skipBlanks();
        points = 0;
        if (peek('"')) {
            ++i_;
            points = kPointsPerInch;
            return true;
        }
        const std::size_t start = i_;
        while (i_ < s_.size() && isLetter(s_[i_]))
            ++i_;
        if (i_ == start)
            return true;
        const std::string_view word = s_.substr(start, i_ - start);
        for (const UnitWord& u : kUnitWords) {
            if (equalNoCase(word, u.word)) {
                points = u.points;
                return true;
            }
        }
        return false;
    }

    bool term(Quantity& out, int depth)
    {
        if (!factor(out, depth))
            return false;
        for (;;) {
            skipBlanks();
            const bool times = peek('*');
            if (!times && !peek('/'))
                return true;
            ++i_;
            Quantity rhs;
            if (!factor(rhs, depth))
                return false;
            if (times) {
                if (out.length && rhs.length)
                    return false;
                out.value *= rhs.value;
                out.length = out.length || rhs.length;
            } else {
                if (rhs.length || rhs.value == 0)
                    return false;
                out.value /= rhs.value;
            }
            if (!std::isfinite(out.value))
                return false;
        }
    }

    bool factor(Quantity& out, int depth)
    {
        if (depth > kMaxNesting)
            return false;
        skipBlanks();
        if (peek('+')) {
            ++i_;
            return factor(out, depth + 1);
        }
        if (takeMinus()) {
            if (!factor(out, depth + 1))
                return false;
            out.value = -out.value;
            return true;
        }
        if (peek('(')) {
            ++i_;
            if (!expression(out, depth + 1))
                return false;
            skipBlanks();
            if (!peek(')'))
                return false;
            ++i_;
            return true;
        }
        double v = 0, points = 0;
        if (!number(v) || !unit(points))
            return false;
        out.length = points != 0;
        out.value = out.length ? v * points : v;
        return std::isfinite(out.value);
    }

    std::string_view s_;
    std::size_t i_ = 0;
    double unit_; // points per ruler unit
};

} // namespace

double pointsPerUnit(ai::int16 rulerUnits)
{
    switch (rulerUnits) {
    case kInches:
        return kPointsPerInch;
    case kCentimeters:
        return kPointsPerCentimetre;
    case kMillimeters:
        return kPointsPerMillimetre;
    case kPicas:
        return kPointsPerPica;
    case kPixels:
        return kPointsPerPixel;
    default:
        return 1.0;
    }
}

const char* unitLabel(ai::int16 rulerUnits)
{
    switch (rulerUnits) {
    case kInches:
        return "in";
    case kCentimeters:
        return "cm";
    case kMillimeters:
        return "mm";
    case kPicas:
        return "pc";
    case kPixels:
        return "px";
    default:
        return "pt";
    }
}

std::string formatNumber(double value, ai::int32 decimals, bool pad, int significantDigits)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    decimals = std::clamp<ai::int32>(decimals, 0, kMaxDecimals);
    significantDigits = std::clamp(significantDigits, 1, kMaxSignificantDigits);

    // The value cut to its significant digits, as decimal digits d1 d2 ... and a point after
    // `pointPos` of them (negative: that many zeros come first after the point).
    char buf[kScientificBuffer];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, value);
    const std::string_view text(buf);
    const bool negative = text.front() == '-';
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos)) {
        if (isDigit(c))
            digits.push_back(c);
    }
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    int pointPos = exponent + 1;

    // Half away from zero on the magnitude at `decimals` decimals.
    const int keep = pointPos + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (std::size_t(keep) < digits.size()) {
        const bool up = digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        if (up) {
            std::size_t k = digits.size();
            while (k > 0 && digits[k - 1] == '9')
                digits[--k] = '0';
            if (k == 0) {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            } else {
                ++digits[k - 1];
            }
        }
    }

    std::string whole, fraction;
    if (pointPos <= 0) {
        whole = "0";
        fraction.assign(std::size_t(-pointPos), '0');
        fraction += digits;
    } else if (std::size_t(pointPos) >= digits.size()) {
        whole = digits + std::string(std::size_t(pointPos) - digits.size(), '0');
    } else {
        whole = digits.substr(0, std::size_t(pointPos));
        fraction = digits.substr(std::size_t(pointPos));
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    if (pad) {
        fraction.resize(std::size_t(decimals), '0');
    } else {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }

    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string out = negative && !zero ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

std::string formatLength(double points, ai::int32 decimals, ai::int16 rulerUnits, int significantDigits)
{
    std::string out = formatNumber(points / pointsPerUnit(rulerUnits), decimals, false, significantDigits);
    out += ' ';
    out += unitLabel(rulerUnits);
    return out;
}

bool parseNumber(std::string_view text, double& value)
{
    Reader r(text, kPoints);
    double v = 0;
    if (!r.signedNumber(v) || !r.atEnd())
        return false;
    value = v;
    return true;
}

bool parseLength(std::string_view text, ai::int16 rulerUnits, double& points)
{
    Reader r(text, rulerUnits);
    Quantity q;
    if (!r.expression(q, 0) || !r.atEnd())
        return false;
    const double p = r.inPoints(q);
    if (!std::isfinite(p))
        return false;
    points = p;
    return true;
}

} // namespace khost::units
