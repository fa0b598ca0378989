// The formatter shared by stringWithFormat and NSLog, and the number texts both ways.
#include "Internal.h"
#include "appkit/NSString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace appkit {
namespace {

// Turns a format string and tagged arguments into text, and converts numbers to text and back.
// formatString() parses each conversion, checks the argument's kind against it and hands a rebuilt
// printf spec to printf1(), so a mismatch yields a marker in the output. formatNumber() searches
// for a short text that reads back equal. leadingDouble() and leadingInteger() read a number at
// the start of a string and ignore what follows it. None of them keeps state between calls.
constexpr const char* kBadArg = "<bad-arg>";
// The most digits a double needs to read back equal.
constexpr int kMaxSignificantDigits = 17;

const char* kindName(FormatArg::Kind k)
{
    switch (k) {
    case FormatArg::Int: return "signed integer";
    case FormatArg::UInt: return "unsigned integer";
    case FormatArg::Double: return "floating-point number";
    case FormatArg::CString: return "C string";
    case FormatArg::Object: return "object";
    case FormatArg::Selector: return "selector";
    case FormatArg::Pointer: return "pointer";
    }
    return "value";
}

// Runs snprintf for one value, whose type must match the conversion that ends spec. The count
// returned leaves out the terminator, so 127 characters fit in small; "%200d" gives 200, and a
// second pass fills a 201-byte buffer that is then cut to 200.
std::string printf1(const std::string& spec, auto value)
{
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<size_t>(n));
    return big;
}

}  // namespace

std::string formatString(std::string_view fmt, const FormatArg* args, std::size_t count)
{
    std::string out;
    std::size_t next = 0;
    bool reported = false;
    // Puts the marker in the output for each bad conversion but reports only the first, so one
    // wrong format gives one error.
    auto bad = [&](const std::string& why) {
        out += kBadArg;
        if (!reported) detail::reportError("format \"" + std::string(fmt) + "\": " + why);
        reported = true;
    };

    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // start stays on the '%' so that error texts can quote the whole conversion.
        std::size_t start = i++;
        std::string flags;
        while (i < fmt.size() && std::string_view("-+ #0'").find(fmt[i]) != std::string_view::npos) flags += fmt[i++];
        std::string width;
        while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) width += fmt[i++];
        std::string precision;
        if (i < fmt.size() && fmt[i] == '.') {
            precision += fmt[i++];
            while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) precision += fmt[i++];
        }
        while (i < fmt.size() && std::string_view("hlqLzjt").find(fmt[i]) != std::string_view::npos) ++i;
        if (i >= fmt.size()) {
            bad("incomplete conversion at the end");
            break;
        }
        char conv = fmt[i];
        // "%%" prints a percent sign and uses up no argument.
        if (conv == '%') {
            out += '%';
            continue;
        }
        // Length modifiers were skipped and are left out here, because the cases below add the one
        // that fits the stored value: "%5ld" becomes "%5lld".
        std::string spec = "%" + flags + width + precision;
        std::string which = "argument " + std::to_string(next + 1) + " (" + std::string(fmt.substr(start, i - start + 1)) + ")";
        if (next >= count) {
            bad(which + " is missing");
            continue;
        }
        // The argument is taken before its kind is checked, so a mismatch does not shift the ones
        // after it.
        const FormatArg& a = args[next++];
        switch (conv) {
        case '@':
            if (a.kind == FormatArg::Object) {
                if (!a.o) {
                    out += "(null)";
                } else {
                    Ref<NSString> d = a.o->description();
                    out += d ? d->str() : std::string("(null)");
                }
            } else if (a.kind == FormatArg::Selector) {
                out += a.sel.name();
            } else {
                bad(which + " is a " + kindName(a.kind));
            }
            break;
        case 'd':
        case 'i':
            // An unsigned argument is printed as unsigned even under %d, so a value above the
            // signed range does not turn negative.
            if (a.kind == FormatArg::Int) out += printf1(spec + "lld", a.i);
            else if (a.kind == FormatArg::UInt) out += printf1(spec + "llu", a.u);
            else bad(which + " is a " + kindName(a.kind));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            // A negative value is converted to unsigned first: -1 under %x prints
            // ffffffffffffffff.
            if (a.kind == FormatArg::Int) out += printf1(spec + "ll" + conv, static_cast<unsigned long long>(a.i));
            else if (a.kind == FormatArg::UInt) out += printf1(spec + "ll" + conv, a.u);
            else bad(which + " is a " + kindName(a.kind));
            break;
        case 'c':
            if (a.kind == FormatArg::Int) out += printf1(spec + "c", static_cast<int>(a.i));
            else if (a.kind == FormatArg::UInt) out += printf1(spec + "c", static_cast<int>(a.u));
            else bad(which + " is a " + kindName(a.kind));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (a.kind == FormatArg::Double) out += printf1(spec + conv, a.d);
            else bad(which + " is a " + kindName(a.kind));
            break;
        case 's':
            // Null is replaced here because passing it to %s is undefined.
            if (a.kind == FormatArg::CString) out += printf1(spec + "s", a.s ? a.s : "(null)");
            else bad(which + " is a " + kindName(a.kind));
            break;
        case 'p':
            if (a.kind == FormatArg::Pointer) out += printf1(spec + "p", a.p);
            else if (a.kind == FormatArg::Object) out += printf1(spec + "p", static_cast<const void*>(a.o));
            else bad(which + " is a " + kindName(a.kind));
            break;
        default:
            bad("unknown conversion '%" + std::string(1, conv) + "'");
            break;
        }
    }
    // Left-over arguments are reported only if nothing else was, and do not change the output.
    // "%d" with three arguments reports 2.
    if (next < count && !reported)
        detail::reportError("format \"" + std::string(fmt) + "\": " + std::to_string(count - next) + " argument(s) left over");
    return out;
}

void writeLog(const std::string& line) { detail::logLine(line); }

namespace detail {

std::string formatNumber(double v)
{
    // NaN never equals itself, so the read-back test below could not accept it.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char text[64];
    // Whole digits are never traded for an exponent: 20 is "20", not "2e+01" (which %.1g gives);
    // only numbers past the 17 significant digits are written with one, as 1e+20.
    int firstDigits = 1;
    const double magnitude = std::fabs(v);
    if (magnitude >= 1 && magnitude < 1e17)
        firstDigits = std::min(kMaxSignificantDigits, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
    // Adds a digit until the text reads back as v: 0.25 fails as "0.2" and stops at "0.25". 17
    // digits are enough for each finite double, so the last round leaves a usable text.
    for (int digits = firstDigits; digits <= kMaxSignificantDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        double back = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), back);
        if (back == v) break;
    }
    return text;
}

// The extent of the number is found by hand so that from_chars sees only a plain decimal: "inf" or
// a lone sign gives 0, and " +3.5e2abc" gives 350.
double leadingDouble(const std::string& s)
{
    std::size_t i = 0, n = s.size();
    while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t begin = i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++intDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0) return 0;
    std::size_t end = i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
        // An exponent counts only if it has digits, so "12e" and "12e+" read as 12.
        if (expDigits > 0) end = j;
    }
    // from_chars takes no leading '+'.
    if (s[begin] == '+') ++begin;
    double v = 0;
    auto r = std::from_chars(s.data() + begin, s.data() + end, v);
    if (r.ec == std::errc::result_out_of_range) {
        bool negative = s[begin] == '-';
        // Overflow reads as the infinity of its sign; underflow as zero.
        std::string digits(s.data() + begin, s.data() + end);
        std::size_t e = digits.find_first_of("eE");
        bool tiny = e != std::string::npos && digits.find('-', e) != std::string::npos;
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return v;
}

NSInteger leadingInteger(const std::string& s)
{
    std::size_t i = 0, n = s.size();
    while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Accumulate as a negative number, which has the wider range.
    NSInteger v = 0;
    bool clamped = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) {
        int digit = s[i++] - '0';
        if (!clamped) {
            // Tests whether v * 10 - digit would pass the minimum before computing it. In 64 bits
            // the limit is -922337203685477580 for digit 8 and one nearer to zero for digit 9, so
            // the digits 9223372036854775808 still fit as a negative number, while
            // 9223372036854775809 clamps.
            if (v < (NSIntegerMin + digit) / 10) clamped = true;
            else v = v * 10 - digit;
        }
    }
    if (clamped) return negative ? NSIntegerMin : NSIntegerMax;
    // The minimum has no positive counterpart, so in 64 bits 9223372036854775808 without a minus
    // gives NSIntegerMax instead of overflowing.
    if (!negative) return v == NSIntegerMin ? NSIntegerMax : -v;
    return v;
}

}  // namespace detail
}  // namespace appkit
