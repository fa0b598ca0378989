/*
 * Converts paint between SVG text and AIPathStyle, in both directions. Going in, styleDeclarations
 * splits a style string into name and value pairs, applyProperty checks one pair and stores it in
 * a Paint, and pathStyle copies the finished Paint into an AIPathStyle. Going out, styleAttributes
 * lists standard SVG properties plus kv: ones for what those cannot carry exactly, and styleText
 * joins them into one string. Order matters: fill and stroke overwrite the stored colour, so
 * kv:fill and kv:stroke have to be applied after them. No state is kept between calls; what
 * accumulates does so in the caller's Paint.
 */
#include "svg/SvgStyle.h"

#include "svg/SvgColorNames.h"
#include "svg/SvgNumbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace khost::svg {
namespace {

// Colour channels of #rrggbb and rgb().
constexpr double kChannelMax = 255;

// The result is a view into the caller's text, so it lives no longer than that text. The casts
// matter because std::isspace is undefined for a negative char, which a UTF-8 byte can be.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// A run of spaces and commas counts as one separator, so no empty word comes out: "1, 2,,3" gives
// three words. The words are views into the caller's text.
std::vector<std::string_view> words(std::string_view s)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ','))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',')
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

AIColor rgbColor(double r, double g, double b)
{
    AIColor c{};
    c.kind = kThreeColor;
    c.c.rgb = {AIReal(r), AIReal(g), AIReal(b)};
    return c;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // No digit is negative, so parseHex can test for a bad character by sign alone.
    return -1;
}

// Expects the caller to have checked the leading '#', which the loop skips. The length test also
// keeps the digits within v, and out is set only once all of them have parsed.
bool parseHex(std::string_view s, AIColor& out)
{
    if (s.size() != 4 && s.size() != 7)
        return false;
    int v[6];
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((v[i - 1] = hexDigit(s[i])) < 0)
            return false;
    // A short digit stands for itself doubled, and d * 16 + d is d * 17. So #f80 gives 255, 136,
    // 0, the same as #ff8800.
    if (s.size() == 4)
        out = rgbColor(v[0] * 17 / kChannelMax, v[1] * 17 / kChannelMax, v[2] * 17 / kChannelMax);
    else
        out = rgbColor((v[0] * 16 + v[1]) / kChannelMax, (v[2] * 16 + v[3]) / kChannelMax,
                       (v[4] * 16 + v[5]) / kChannelMax);
    return true;
}

bool parseRgbFunction(std::string_view s, AIColor& out)
{
    // The minimum of five characters keeps s.size() - 5 below from wrapping round. "rgb()" passes
    // here and fails on the count of parts.
    if (s.size() < 5 || s.substr(0, 4) != "rgb(" || s.back() != ')')
        return false;
    const auto parts = words(s.substr(4, s.size() - 5));
    if (parts.size() != 3)
        return false;
    double ch[3];
    for (int i = 0; i < 3; ++i) {
        std::string_view p = parts[std::size_t(i)];
        const bool percent = !p.empty() && p.back() == '%';
        if (percent)
            p.remove_suffix(1);
        double v = 0;
        if (!parseNumber(p, v))
            return false;
        // "50%" becomes 0.5 and "51" becomes 51 / 255 = 0.2. Values out of range are clamped
        // rather than refused, so "300" becomes 1.
        ch[i] = std::clamp(percent ? v / 100 : v / kChannelMax, 0.0, 1.0);
    }
    out = rgbColor(ch[0], ch[1], ch[2]);
    return true;
}

// Unlike the channels of rgb(), a value outside 0 to 1 is refused, not clamped. v may already be
// overwritten when this returns false.
bool parseUnit(std::string_view s, double& v)
{
    return parseNumber(s, v) && v >= 0 && v <= 1;
}

std::string channelHex(double v)
{
    static const char* digits = "0123456789abcdef";
    // Halves round away from zero: 0.5 * 255 = 127.5 gives 128, written "80". The clamp keeps both
    // digit indexes within the table.
    const int n = int(std::lround(std::clamp(v, 0.0, 1.0) * kChannelMax));
    return std::string{digits[n >> 4], digits[n & 15]};
}

// The colour a browser is shown; the exact one goes to kv: when this one is not it.
std::string shownColor(const AIColor& c)
{
    double r = 0, g = 0, b = 0;
    switch (c.kind) {
    case kThreeColor:
        r = c.c.rgb.red, g = c.c.rgb.green, b = c.c.rgb.blue;
        break;
    case kGrayColor:
        // Gray counts ink, not light: 0 is white and 1 is black, hence the inversion.
        r = g = b = 1 - double(c.c.g.gray);
        break;
    case kFourColor: {
        // Black scales down what the other inks leave. Cyan 0, magenta 0.5, yellow 1, black 0.2
        // gives k = 0.8, then 0.8, 0.4, 0, shown as #cc6600.
        const double k = 1 - double(c.c.f.black);
        r = (1 - double(c.c.f.cyan)) * k;
        g = (1 - double(c.c.f.magenta)) * k;
        b = (1 - double(c.c.f.yellow)) * k;
        break;
    }
    default:
        break; // custom, pattern, gradient, none: shown black
    }
    return "#" + channelHex(r) + channelHex(g) + channelHex(b);
}

// Compares bytes, not values, so 0 and -0 count as different and a negative zero is still written
// out instead of being dropped as a default.
bool sameReal(AIReal a, AIReal b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether #rrggbb reads back as exactly this colour.
bool shownExactly(const AIColor& c)
{
    // A hex colour reads back as kThreeColor, so another kind would lose its kind even if it
    // looked the same.
    if (c.kind != kThreeColor)
        return false;
    for (AIReal v : {c.c.rgb.red, c.c.rgb.green, c.c.rgb.blue}) {
        // Written as a negation so that NaN, which fails both comparisons, is rejected too.
        if (!(v >= 0 && v <= 1))
            return false;
        // Repeats the arithmetic of channelHex and then of parseHex, and must stay in step with
        // both. 0.2 gives 51 and 51 / 255 matches; 0.5 gives 128 and 128 / 255 is about 0.502, so
        // it needs a kv: colour.
        const long n = std::lround(double(v) * kChannelMax);
        if (!sameReal(AIReal(n / kChannelMax), v))
            return false;
    }
    return true;
}

// Writes the syntax parseOwnColor reads, so the words and the order of the numbers must change in
// both together. Custom colours keep only their tint; patterns and gradients keep only their kind.
std::string ownColor(const AIColor& c)
{
    switch (c.kind) {
    case kGrayColor:
        return "gray " + formatReal(c.c.g.gray);
    case kFourColor:
        return "cmyk " + formatReal(c.c.f.cyan) + " " + formatReal(c.c.f.magenta) + " " + formatReal(c.c.f.yellow) +
               " " + formatReal(c.c.f.black);
    case kThreeColor:
        return "rgb " + formatReal(c.c.rgb.red) + " " + formatReal(c.c.rgb.green) + " " + formatReal(c.c.rgb.blue);
    case kCustomColor:
        return "custom " + formatReal(c.c.c.tint);
    case kPattern:
        return "pattern";
    case kGradient:
        return "gradient";
    default:
        return "none";
    }
}

// Leaves out alone when it returns false; applyProperty relies on this when it passes a field of
// the Paint directly.
bool parseBool(std::string_view v, bool& out)
{
    if (v == "true" || v == "1") {
        out = true;
        return true;
    }
    if (v == "false" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

} // namespace

// A result of true with painted false means no paint, and out is then left as it was, so callers
// must look at painted before using the colour. On false neither output is touched.
bool parseCssColor(std::string_view text, bool& painted, AIColor& out)
{
    const std::string_view s = trim(text);
    if (s == "none" || s == "transparent") {
        painted = false;
        return true;
    }
    AIColor c{};
    std::uint32_t named = 0;
    if (!s.empty() && s[0] == '#') {
        if (!parseHex(s, c))
            return false;
    } else if (s.substr(0, 4) == "rgb(") {
        if (!parseRgbFunction(s, c))
            return false;
    } else if (cssColorName(s, named)) {
        // The name's colour comes packed as 0xRRGGBB: 0xffa500 unpacks to 255, 165, 0 before the
        // division.
        c = rgbColor(((named >> 16) & 0xff) / kChannelMax, ((named >> 8) & 0xff) / kChannelMax,
                     (named & 0xff) / kChannelMax);
    } else {
        return false;
    }
    painted = true;
    out = c;
    return true;
}

// out is set only on success, but why is filled in before parsing starts, so it means something
// only when the result is false.
bool parseOwnColor(std::string_view text, AIColor& out, std::string& why)
{
    const auto w = words(text);
    why = "a colour such as \"rgb 1 0 0\", \"gray 0.5\", \"cmyk 0 0 0 1\", \"custom 1\", \"pattern\", "
          "\"gradient\" or \"none\"";
    if (w.empty())
        return false;
    AIColor c{};
    std::vector<double> v;
    // Numbers are checked before the kind, so "gray 2" reports the range, while "gray" or "gray 0
    // 1" falls through to the general message because the count is wrong.
    for (std::size_t i = 1; i < w.size(); ++i) {
        double x = 0;
        if (!parseUnit(w[i], x)) {
            why = "a colour value from 0 to 1";
            return false;
        }
        v.push_back(x);
    }
    const std::string_view kind = w[0];
    if (kind == "gray" && v.size() == 1) {
        c.kind = kGrayColor;
        c.c.g.gray = AIReal(v[0]);
    } else if (kind == "cmyk" && v.size() == 4) {
        c.kind = kFourColor;
        c.c.f = {AIReal(v[0]), AIReal(v[1]), AIReal(v[2]), AIReal(v[3])};
    } else if (kind == "rgb" && v.size() == 3) {
        c = rgbColor(v[0], v[1], v[2]);
    } else if (kind == "custom" && v.size() == 1) {
        c.kind = kCustomColor;
        // The text carries no reference to the custom colour itself, so the pointer stays null and
        // only the tint is restored.
        c.c.c = {nullptr, AIReal(v[0])};
    } else if (kind == "pattern" && v.empty()) {
        c.kind = kPattern;
    } else if (kind == "gradient" && v.empty()) {
        c.kind = kGradient;
    } else if (kind == "none" && v.empty()) {
        c.kind = kNoneColor;
    } else {
        return false;
    }
    out = c;
    return true;
}

// Pairs come out in written order with duplicates kept, so applying them in turn lets the last one
// win. Names are lowercased to suit the exact comparisons in applyProperty; values keep their
// case.
std::vector<std::pair<std::string, std::string>> styleDeclarations(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    // The bound includes text.size() so that empty text or a trailing ';' gives one last empty
    // piece, which is skipped. After the last piece i is size + 1, which ends the loop.
    while (i <= text.size()) {
        std::size_t end = text.find(';', i);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view decl = trim(text.substr(i, end - i));
        if (!decl.empty()) {
            // Our own properties keep their prefix: "kv:fill: gray 0.5".
            const std::size_t colon = decl.find(':', decl.substr(0, 3) == "kv:" ? 3 : 0);
            std::string name(trim(decl.substr(0, colon)));
            // A declaration without a colon is kept with an empty value rather than dropped, so
            // its name still reaches the caller.
            std::string_view value = colon == std::string_view::npos ? std::string_view{} : trim(decl.substr(colon + 1));
            if (const std::size_t bang = value.find("!important"); bang != std::string_view::npos)
                value = trim(value.substr(0, bang));
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            out.emplace_back(std::move(name), std::string(value));
        }
        i = end + 1;
    }
    return out;
}

// Changes paint only when it returns Applied: values are parsed into locals first, so an Invalid
// one leaves the earlier setting in force. Names must match exactly, in lower case.
PropertyResult applyProperty(std::string_view name, std::string_view value, Paint& paint, std::string& why)
{
    value = trim(value);
    double v = 0;
    if (name == "fill" || name == "stroke") {
        const bool fill = name == "fill";
        bool painted = false;
        AIColor c{};
        if (!parseCssColor(value, painted, c)) {
            why = "a colour (none, #rgb, #rrggbb, rgb() or a colour name)";
            return PropertyResult::Invalid;
        }
        (fill ? paint.fillPaint : paint.strokePaint) = painted;
        // An unpainted colour is reset to kNoneColor, which styleAttributes takes as nothing to
        // store. A kv:fill or kv:stroke applied earlier is lost here.
        AIColor& target = fill ? paint.fill : paint.stroke;
        if (painted)
            target = c;
        else
            target = AIColor{kNoneColor, {}};
        return PropertyResult::Applied;
    }
    // Sets the colour but not the painted flag. "fill:none" followed by "kv:fill:gray 0.5"
    // therefore stays unpainted yet keeps its gray.
    if (name == "kv:fill" || name == "kv:stroke") {
        AIColor c{};
        if (!parseOwnColor(value, c, why))
            return PropertyResult::Invalid;
        (name == "kv:fill" ? paint.fill : paint.stroke) = c;
        return PropertyResult::Applied;
    }
    if (name == "stroke-width") {
        if (!parseLength(value, v) || v < 0) {
            why = "a stroke width of 0 or more";
            return PropertyResult::Invalid;
        }
        paint.strokeWidth = v;
        return PropertyResult::Applied;
    }
    if (name == "fill-rule") {
        if (value != "evenodd" && value != "nonzero") {
            why = "evenodd or nonzero";
            return PropertyResult::Invalid;
        }
        paint.evenOdd = value == "evenodd";
        return PropertyResult::Applied;
    }
    if (name == "stroke-linecap") {
        static constexpr std::pair<const char*, ai::int16> caps[] = {
            {"butt", kAIButtCap}, {"round", kAIRoundCap}, {"square", kAIProjectingCap}};
        for (const auto& [label, code] : caps)
            if (value == label) {
                paint.cap = code;
                return PropertyResult::Applied;
            }
        why = "butt, round or square";
        return PropertyResult::Invalid;
    }
    if (name == "stroke-linejoin") {
        static constexpr std::pair<const char*, ai::int16> joins[] = {
            {"miter", kAIMiterJoin}, {"round", kAIRoundJoin}, {"bevel", kAIBevelJoin}};
        for (const auto& [label, code] : joins)
            if (value == label) {
                paint.join = code;
                return PropertyResult::Applied;
            }
        why = "miter, round or bevel";
        return PropertyResult::Invalid;
    }
    if (name == "stroke-miterlimit") {
        if (!parseNumber(value, v) || v < 1) {
            why = "a miter limit of 1 or more";
            return PropertyResult::Invalid;
        }
        paint.miterLimit = v;
        return PropertyResult::Applied;
    }
    if (name == "stroke-dasharray") {
        // Collected apart so that one bad length does not leave half a pattern. "none" and an
        // empty value both clear the dashes; the limit of kMaxDashes is applied later, in
        // pathStyle.
        std::vector<double> dashes;
        if (value != "none") {
            for (std::string_view w : words(value)) {
                if (!parseLength(w, v) || v < 0) {
                    why = "dash lengths of 0 or more, or none";
                    return PropertyResult::Invalid;
                }
                dashes.push_back(v);
            }
        }
        paint.dashes = std::move(dashes);
        return PropertyResult::Applied;
    }
    if (name == "stroke-dashoffset") {
        if (!parseLength(value, v)) {
            why = "a length";
            return PropertyResult::Invalid;
        }
        paint.dashOffset = v;
        return PropertyResult::Applied;
    }
    if (name == "kv:overprint") {
        // Both flags start false and both are stored, so "fill" also turns stroke overprint off
        // and an empty value turns off both.
        bool fill = false, stroke = false;
        for (std::string_view w : words(value)) {
            if (w == "fill")
                fill = true;
            else if (w == "stroke")
                stroke = true;
            else {
                why = "fill, stroke or both";
                return PropertyResult::Invalid;
            }
        }
        paint.fillOverprint = fill;
        paint.strokeOverprint = stroke;
        return PropertyResult::Applied;
    }
    if (name == "kv:lock-clip") {
        if (!parseBool(value, paint.lockClip)) {
            why = "true or false";
            return PropertyResult::Invalid;
        }
        return PropertyResult::Applied;
    }
    if (name == "kv:resolution") {
        // The negated test refuses NaN along with zero and negative values.
        if (!parseNumber(value, v) || !(v > 0)) {
            why = "a resolution above 0";
            return PropertyResult::Invalid;
        }
        paint.resolution = v;
        return PropertyResult::Applied;
    }
    if (name == "kv:stroke-alignment") {
        // The codes must agree with those styleAttributes tests: 1 for inside, 2 for outside.
        static constexpr std::pair<const char*, ai::int32> aligns[] = {{"center", 0}, {"inside", 1}, {"outside", 2}};
        for (const auto& [label, code] : aligns)
            if (value == label) {
                paint.strokeAlignment = code;
                return PropertyResult::Applied;
            }
        why = "center, inside or outside";
        return PropertyResult::Invalid;
    }
    // Distinct from Invalid, so a caller can tell a property not handled here from a bad value.
    // Neither paint nor why has been touched.
    return PropertyResult::Unknown;
}

// Lengths are multiplied by scale: at 2, a width of 1.5 becomes 3 and dashes 4 2 become 8 4. The
// miter limit is a ratio and stays as it is. strokeAlignment is not copied, so a caller that needs
// it must take it from the Paint.
AIPathStyle pathStyle(const Paint& p, double scale)
{
    AIPathStyle s{};
    s.fillPaint = p.fillPaint;
    s.fill.color = p.fill;
    s.fill.overprint = p.fillOverprint;
    s.strokePaint = p.strokePaint;
    s.stroke.color = p.stroke;
    s.stroke.overprint = p.strokeOverprint;
    s.stroke.width = AIReal(scale == 1 ? p.strokeWidth : p.strokeWidth * scale);
    s.stroke.cap = p.cap;
    s.stroke.join = p.join;
    s.stroke.miterLimit = AIReal(p.miterLimit);
    // Dashes past kMaxDashes are dropped, so the stored length matches what the loop copies.
    const std::size_t n = std::min<std::size_t>(p.dashes.size(), kMaxDashes);
    s.stroke.dash.length = ai::int16(n);
    for (std::size_t i = 0; i < n; ++i)
        s.stroke.dash.array[i] = AIReal(scale == 1 ? p.dashes[i] : p.dashes[i] * scale);
    s.stroke.dash.offset = AIReal(scale == 1 ? p.dashOffset : p.dashOffset * scale);
    s.lockClip = p.lockClip;
    s.evenodd = p.evenOdd;
    s.resolution = AIReal(p.resolution);
    return s;
}

// Properties at their SVG default are left out, except fill and stroke, which are always written.
// Alignment comes as its own argument because it is not read from the style.
std::vector<std::pair<std::string, std::string>> styleAttributes(const AIPathStyle& s, ai::int32 alignment)
{
    std::vector<std::pair<std::string, std::string>> a;
    // Gathered apart and appended last, so that on reading each kv: colour follows the fill or
    // stroke that would overwrite it.
    std::vector<std::pair<std::string, std::string>> own;
    auto paint = [&](const char* name, const char* ownName, bool painted, const AIColor& c) {
        if (painted) {
            a.emplace_back(name, shownColor(c));
            if (!shownExactly(c))
                own.emplace_back(ownName, ownColor(c));
        } else {
            a.emplace_back(name, "none");
            // An unpainted style can still hold a colour; writing it under the kv: name lets it
            // survive the trip.
            if (c.kind != kNoneColor)
                own.emplace_back(ownName, ownColor(c));
        }
    };
    paint("fill", "kv:fill", s.fillPaint, s.fill.color);
    paint("stroke", "kv:stroke", s.strokePaint, s.stroke.color);
    if (!sameReal(s.stroke.width, 1))
        a.emplace_back("stroke-width", formatReal(s.stroke.width));
    if (s.evenodd)
        a.emplace_back("fill-rule", "evenodd");
    if (s.stroke.cap == kAIRoundCap)
        a.emplace_back("stroke-linecap", "round");
    else if (s.stroke.cap == kAIProjectingCap)
        a.emplace_back("stroke-linecap", "square");
    if (s.stroke.join == kAIRoundJoin)
        a.emplace_back("stroke-linejoin", "round");
    else if (s.stroke.join == kAIBevelJoin)
        a.emplace_back("stroke-linejoin", "bevel");
    if (!sameReal(s.stroke.miterLimit, 4))
        a.emplace_back("stroke-miterlimit", formatReal(s.stroke.miterLimit));
    // Bounds the stored count before it is used to index the array; a negative count is treated as
    // no dashes.
    const int n = std::clamp<int>(s.stroke.dash.length, 0, kMaxDashes);
    if (n > 0) {
        std::string d;
        for (int i = 0; i < n; ++i)
            d += (i ? "," : "") + formatReal(s.stroke.dash.array[i]);
        a.emplace_back("stroke-dasharray", d);
    }
    if (!sameReal(s.stroke.dash.offset, 0))
        a.emplace_back("stroke-dashoffset", formatReal(s.stroke.dash.offset));
    if (s.fill.overprint || s.stroke.overprint)
        own.emplace_back("kv:overprint", std::string(s.fill.overprint ? "fill" : "") +
                                             (s.fill.overprint && s.stroke.overprint ? " " : "") +
                                             (s.stroke.overprint ? "stroke" : ""));
    if (s.lockClip)
        own.emplace_back("kv:lock-clip", "true");
    // The default is converted to AIReal first, since the byte comparison needs both sides in the
    // same precision.
    if (!sameReal(s.resolution, AIReal(kDefaultResolution)))
        own.emplace_back("kv:resolution", formatReal(s.resolution));
    if (alignment == 1)
        own.emplace_back("kv:stroke-alignment", "inside");
    else if (alignment == 2)
        own.emplace_back("kv:stroke-alignment", "outside");
    a.insert(a.end(), own.begin(), own.end());
    return a;
}

// Gives text such as "fill:#808080;stroke:none;kv:fill:gray 0.5", which styleDeclarations can
// split again. Alignment is passed as 0, so kv:stroke-alignment does not appear in it.
std::string styleText(const AIPathStyle& style)
{
    std::string out;
    for (const auto& [name, value] : styleAttributes(style, 0)) {
        if (!out.empty())
            out += ';';
        out += name + ":" + value;
    }
    return out;
}

} // namespace khost::svg
