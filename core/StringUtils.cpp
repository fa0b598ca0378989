// Text and unit helpers (see the header for what each answers).
#include "core/StringUtils.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "ui/cZLKUIUtils.h"

#include "IAIUnicodeString.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr ai::int32 kEncodingUTF8 = kAIUTF8CharacterEncoding;
constexpr ai::int32 kEncodingShiftJIS = kAIJapaneseCharacterEncoding;

// UTF-8 lead bytes by sequence length: the mask of the top bits and the value they must have.
struct LeadPattern {
    unsigned char mask, value;
    int length;
};
constexpr LeadPattern kUTF8Leads[] = {
    {0xE0, 0xC0, 2}, // 110xxxxx
    {0xF0, 0xE0, 3}, // 1110xxxx
    {0xF8, 0xF0, 4}, // 11110xxx
    {0xFC, 0xF8, 5}, // 111110xx
    {0xFE, 0xFC, 6}, // 1111110x
};

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence that `c` leads, 0 when it leads none.
int utf8LeadLength(unsigned char c)
{
    for (const LeadPattern& lead : kUTF8Leads)
        if ((c & lead.mask) == lead.value)
            return lead.length;
    return 0;
}

bool isShiftJISLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// UTF-8: the position of a lead byte whose sequence runs past `len`, or -1. Shorter sequences
// are looked for first, each from its farthest possible position towards the end.
std::ptrdiff_t utf8IncompleteTail(const unsigned char* s, std::size_t len)
{
    for (const LeadPattern& lead : kUTF8Leads) {
        for (int back = lead.length - 1; back >= 1; --back) {
            if (static_cast<std::size_t>(back) > len)
                continue;
            std::size_t at = len - static_cast<std::size_t>(back);
            if ((s[at] & lead.mask) == lead.value)
                return static_cast<std::ptrdiff_t>(at);
        }
    }
    return -1;
}

// Start of the last whole character of a text of `len` bytes (len > 0).
std::size_t lastCharacterStart(const unsigned char* s, std::size_t len, ai::int32 encoding)
{
    if (encoding == kEncodingUTF8) {
        std::size_t at = len - 1;
        while (at > 0 && isContinuation(s[at]))
            --at;
        return at;
    }
    // Shift-JIS can only be walked from the start.
    std::size_t at = 0, last = 0;
    while (at < len) {
        last = at;
        at += (isShiftJISLead(s[at]) && at + 1 < len) ? 2 : 1;
    }
    return last;
}

constexpr char kEllipsis[] = "...";
constexpr std::size_t kEllipsisLength = sizeof(kEllipsis) - 1;

} // namespace

char* ShiftJIS_To_UTF8(char* text, std::size_t capacity)
{
    constexpr std::size_t kNotReported = std::numeric_limits<std::size_t>::max();
    std::size_t length = std::strlen(text);
    std::size_t written = kNotReported;
    AIErr err = sAICharacterEncoding->ConvertBuffer(text, length, kEncodingShiftJIS, text, capacity, kEncodingUTF8,
                                                     &written, false);
    if (err == kStringTooShortErr)
        written = capacity;
    if (written == kNotReported)
        return text; // the host wrote nothing we can trust: keep the original text
    text[written < capacity ? written : capacity] = '\0';
    return text;
}

bool isUTF8String(const char* text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t len = std::strlen(text);
    if (len < 2)
        return false;
    for (std::size_t i = 0; i < len; ++i) {
        if (s[i] < 0x80)
            continue;
        int need = utf8LeadLength(s[i]);
        if (need == 0 || i + static_cast<std::size_t>(need) > len)
            return false;
        for (int k = 1; k < need; ++k)
            if (!isContinuation(s[i + static_cast<std::size_t>(k)]))
                return false;
        return true;
    }
    return false;
}

unsigned char* SUctopstr(char* text)
{
    std::size_t len = std::strlen(text);
    if (len > kMaxPStringLength)
        return nullptr;
    std::memmove(text + 1, text, len);
    auto* p = reinterpret_cast<unsigned char*>(text);
    p[0] = static_cast<unsigned char>(len);
    return p;
}

char* SUptocstr(unsigned char* pstr)
{
    std::size_t len = pstr[0];
    std::memmove(pstr, pstr + 1, len);
    pstr[len] = '\0';
    return reinterpret_cast<char*>(pstr);
}

void pStrCpy2(const unsigned char* src, unsigned char* dst)
{
    std::memmove(dst, src, static_cast<std::size_t>(src[0]) + 1);
}

int adjustMultiByteStrTail(char* text, ai::int32 encoding, bool appendEllipsis)
{
    auto* s = reinterpret_cast<unsigned char*>(text);
    const std::size_t original = std::strlen(text);
    std::size_t len = original;

    if (encoding == kEncodingUTF8) {
        if (len == 0)
            return 0;
        std::ptrdiff_t at = utf8IncompleteTail(s, len);
        if (at < 0)
            return 0;
        len = static_cast<std::size_t>(at);
    } else if (encoding == kEncodingShiftJIS) {
        std::size_t at = 0;
        bool cut = false;
        while (at < len) {
            if (isShiftJISLead(s[at])) {
                if (at + 1 == len) {
                    cut = true;
                    break;
                }
                at += 2;
            } else {
                at += 1;
            }
        }
        if (!cut)
            return 0;
        len = at;
    } else {
        return 0;
    }

    // The "..." must fit within the length the text had: give up whole characters for it.
    bool ellipsis = appendEllipsis && original >= kEllipsisLength;
    if (ellipsis)
        while (len > 0 && len + kEllipsisLength > original)
            len = lastCharacterStart(s, len, encoding);
    s[len] = '\0';
    if (ellipsis)
        std::memcpy(text + len, kEllipsis, kEllipsisLength + 1);
    return static_cast<int>(original - len);
}

void newRandSeed_zlk(ai::int32* seed)
{
    // The clock's sub-second part changes every few nanoseconds, but a coarse clock could
    // answer the same value for a while: after this many tries take the next value instead.
    constexpr int kMaxSeedTries = 1000;
    const ai::int32 old = *seed;
    for (int i = 0; i < kMaxSeedTries; ++i) {
        ai::int32 fresh = cZLKUIUtils::getSeedByTime();
        if (fresh != old) {
            *seed = fresh;
            return;
        }
    }
    *seed = old == std::numeric_limits<ai::int32>::max() ? 0 : old + 1;
}

AIReal convertToDocRulerUnits(AIReal points, ai::int32 decimals)
{
    // A conversion that fails anywhere answers the length unchanged.
    try {
        ai::UnicodeString text;
        if (sAIUser->IUAIRealToStringUnits(points, decimals, text.getInternal()) != kNoErr)
            return points;
        AIReal value = points;
        if (sAIUser->IUStringToAIReal(text.getInternal(), &value) != kNoErr)
            return points;
        return value;
    } catch (const ai::Error&) {
        return points;
    }
}

AIReal roundValueFromDocRulerUnits_zlk(AIReal value)
{
    // Inches get hundredths, centimetres tenths, the small units whole numbers.
    constexpr double kInchesFactor = 100.0, kCentimetresFactor = 10.0, kOtherFactor = 1.0;
    ai::int16 units = g ? g->rulerUnits : ai::int16(kPointsUnits);
    double factor = units == kInchesUnits ? kInchesFactor
                    : units == kCentimetersUnits ? kCentimetresFactor
                                                 : kOtherFactor;
    double v = static_cast<double>(value) * factor;
    double rounded = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    return static_cast<AIReal>(rounded / factor);
}

void initAIPathStyle(AIPathStyle* style)
{
    constexpr AIReal kDefaultResolution = 800;
    style->fillPaint = false;
    style->strokePaint = false;
    style->fill.color.kind = kNoneColor;
    style->fill.overprint = false;
    style->stroke.color.kind = kNoneColor;
    style->stroke.overprint = false;
    style->stroke.width = 0;
    style->stroke.dash.length = 0;
    style->stroke.dash.offset = 0;
    style->stroke.cap = kAIButtCap;
    style->stroke.join = kAIMiterJoin;
    style->stroke.miterLimit = 0;
    style->clip = false;
    style->lockClip = false;
    style->evenodd = false;
    style->resolution = kDefaultResolution;
}
