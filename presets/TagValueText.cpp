// Value texts of the tagged text block, written and read without regard to the C locale.
#include "presets/TagValueText.h"

#include "core/KelvaraSuites.h"
#include "presets/NumberText.h"
#include "presets/TaggedTextBlock.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// The one text that reads as false.
constexpr char kBooleanFalseText[] = "0";
// 16.16 fixed point: the value times this is the stored integer.
constexpr double kFixedOne = 65536.0;
// Colour kinds (AIColorTag) that the text can carry; others are refused on reading.
constexpr ai::int16 kFirstColorKind = kGrayColor;
// The reader accepts every code from the first to the last kind, so the check relies on the kinds
// between them being consecutive.
constexpr ai::int16 kLastColorKind = kNoneColor;
// The number of reals a colour's text carries, whatever its kind.
constexpr int kColorTextReals = 4;
// Type 14: three numbers, each written with this letter after it.
constexpr int kUInt16TripleCount = 3;
constexpr char kUInt16Suffix = 'd';

// Copies the bytes out instead of casting the pointer, so a field inside a packed or oddly aligned
// record can be read; T has to be trivially copyable.
template <class T>
T load(const void* field)
{
    T v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

// The counterpart of load: writes exactly sizeof(T) bytes, so T must be the field's real type or
// neighbouring members are overwritten.
template <class T>
void store(void* field, T v)
{
    std::memcpy(field, &v, sizeof v);
}

// AIReal may be float or double; `if constexpr` drops the branch that does not match, which would
// not compile with the other pointer type.
template <class T>
bool readRealInto(NumberScanner& scan, T* out)
{
    if constexpr (std::is_same_v<T, float>)
        return scan.readFloat(out);
    else
        return scan.readDouble(out);
}

// Scans into 64 bits with T's own limits, so the cast below cannot lose bits. For a 16-bit field
// 32767 is stored, while 32768 fails and leaves the field alone.
template <class T>
bool readSignedInto(NumberScanner& scan, void* field)
{
    std::int64_t v = 0;
    if (!scan.readSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &v))
        return false;
    store(field, static_cast<T>(v));
    return true;
}

} // namespace

// Builds the text piece by piece, with `n` as the write position. On false, `out` may hold a
// partial value and `length` covers only the pieces that fitted, so the caller must discard the
// line, as setTagValue_toBlockData does.
bool formatTagValue(ai::int16 type, const void* field, char* out, std::size_t room, std::size_t* length)
{
    std::size_t n = 0;
    bool fits = true;
    // Every piece a writer below formats is at least one byte long: 0 means it had no room.
    auto append = [&](std::size_t written) {
        // `fits` is never set back to true, so a short piece that still fits later cannot hide an
        // earlier one that did not.
        if (written == 0)
            fits = false;
        n += written;
    };
    auto appendChar = [&](char c) {
        if (n < room)
            out[n++] = c;
        else
            fits = false;
    };
    switch (type) {
    case kTagInt64:
        append(formatInteger(out, room, load<ai::int64>(field)));
        break;
    case kTagInt16:
        append(formatInteger(out, room, load<ai::int16>(field)));
        break;
    case kTagInt32:
        append(formatInteger(out, room, load<ai::int32>(field)));
        break;
    case kTagUInt64:
        append(formatUnsigned(out, room, load<ai::uint64>(field)));
        break;
    // The first byte is the length and the text follows without a NUL. Tabs and line ends are
    // still in it here; the block writer drops them as it copies.
    case kTagPString: {
        const auto* p = static_cast<const unsigned char*>(field);
        std::memcpy(out, p + 1, p[0]); // at most 255 bytes: the working text holds them
        n = p[0];
        break;
    }
    case kTagBoolean:
        appendChar(load<ai::uint8>(field) ? '1' : '0');
        break;
    case kTagReal32:
        append(formatFixed6(out, room, load<float>(field)));
        break;
    case kTagReal64:
        append(formatFixed6(out, room, load<double>(field)));
        break;
    case kTagFixed: {
        const AIFixed fixed = load<AIFixed>(field);
        // Without the host's math suite the division gives the value: a stored 98304 becomes 98304
        // / 65536 = 1.5.
        const AIReal real = sAIRealMath ? sAIRealMath->AIFixedToReal(fixed) : static_cast<AIReal>(fixed / kFixedOne);
        append(formatFixed6(out, room, real));
        break;
    }
    case kTagRealPair: {
        AIReal pair[2];
        std::memcpy(pair, field, sizeof pair);
        append(formatFixed6(out, room, pair[0]));
        appendChar(',');
        // The arguments are worked out before append moves `n`, so the second number starts right
        // after the comma.
        append(formatFixed6(out + n, room - n, pair[1]));
        break;
    }
    case kTagColor: {
        const AIColor color = load<AIColor>(field);
        // Slots a kind does not use stay zero, so a gray colour is written as its kind, the gray
        // value and three zeros, and the line has five numbers for every kind.
        AIReal values[kColorTextReals] = {0, 0, 0, 0};
        if (color.kind == kGrayColor) {
            values[0] = color.c.g.gray;
        } else if (color.kind == kFourColor) {
            values[0] = color.c.f.cyan;
            values[1] = color.c.f.magenta;
            values[2] = color.c.f.yellow;
            values[3] = color.c.f.black;
        } else if (color.kind == kThreeColor) {
            values[0] = color.c.rgb.red;
            values[1] = color.c.rgb.green;
            values[2] = color.c.rgb.blue;
        }
        append(formatInteger(out, room, color.kind));
        for (AIReal v : values) {
            appendChar(',');
            append(formatFixed6(out + n, room - n, v));
        }
        break;
    }
    case kTagUInt16Triple: {
        ai::uint16 values[kUInt16TripleCount];
        std::memcpy(values, field, sizeof values);
        for (int i = 0; i < kUInt16TripleCount; ++i) {
            if (i > 0)
                appendChar(',');
            // The values 1, 2 and 3 come out as 1d,2d,3d; the reader expects the same letters and
            // commas.
            append(formatUnsigned(out + n, room - n, values[i]));
            appendChar(kUInt16Suffix);
        }
        break;
    }
    default:
        break; // types 3, 5 and unknown codes write an empty value
    }
    *length = n;
    return fits;
}

// Works on the field's present contents: a number that fails to parse ends the scan, and what was
// not reached keeps its old value.
void parseTagValue(ai::int16 type, const char* text, void* field)
{
    NumberScanner scan(text);
    switch (type) {
    case kTagInt64:
        readSignedInto<ai::int64>(scan, field);
        break;
    case kTagInt16:
        readSignedInto<ai::int16>(scan, field);
        break;
    case kTagInt32:
        readSignedInto<ai::int32>(scan, field);
        break;
    case kTagUInt64: {
        std::uint64_t v = 0;
        if (scan.readUnsigned(std::numeric_limits<ai::uint64>::max(), &v))
            store(field, static_cast<ai::uint64>(v));
        break;
    }
    case kTagBoolean:
        // Compares the whole text, so only exactly "0" is false; an empty value or "00" reads as
        // true.
        store(field, static_cast<ai::uint8>(std::strcmp(text, kBooleanFalseText) != 0));
        break;
    case kTagReal32: {
        float v = 0;
        if (scan.readFloat(&v))
            store(field, v);
        break;
    }
    case kTagReal64: {
        double v = 0;
        if (scan.readDouble(&v))
            store(field, v);
        break;
    }
    case kTagFixed: {
        float v = 0;
        if (!scan.readFloat(&v))
            break;
        // Truncated toward zero; a value the field cannot hold leaves it alone.
        const double scaled = static_cast<double>(v) * kFixedOne;
        // The limits are widened by one because the cast drops the fraction. -32768 scales to the
        // lowest integer and is stored; 32768 scales to 2147483648, one above the highest, and is
        // refused.
        if (scaled > static_cast<double>(std::numeric_limits<AIFixed>::min()) - 1.0 &&
            scaled < static_cast<double>(std::numeric_limits<AIFixed>::max()) + 1.0)
            store(field, static_cast<AIFixed>(scaled));
        break;
    }
    case kTagRealPair: {
        AIReal pair[2];
        // Loaded first so that a text with one number replaces the first half and writes the
        // second back unchanged.
        std::memcpy(pair, field, sizeof pair);
        if (readRealInto(scan, &pair[0]) && scan.expect(','))
            readRealInto(scan, &pair[1]);
        std::memcpy(field, pair, sizeof pair);
        break;
    }
    case kTagColor: {
        std::int64_t kind = 0;
        // An unknown kind stops here, before anything is stored, so the field keeps both its old
        // kind and its old values.
        if (!scan.readSigned(kFirstColorKind, kLastColorKind, &kind))
            break;
        AIColor color = load<AIColor>(field);
        color.kind = static_cast<ai::int16>(kind);
        AIReal values[kColorTextReals];
        int got = 0;
        // Stops at the first missing comma or bad number; `got` then counts the values that may be
        // used, and the rest of the array stays uninitialised.
        while (got < kColorTextReals && scan.expect(',') && readRealInto(scan, &values[got]))
            ++got;
        // Null targets mark numbers that have no place in the kind: for gray only the first is
        // used, and for kinds not listed below just the kind itself changes.
        AIReal* targets[kColorTextReals] = {nullptr, nullptr, nullptr, nullptr};
        if (color.kind == kGrayColor) {
            targets[0] = &color.c.g.gray;
        } else if (color.kind == kFourColor) {
            targets[0] = &color.c.f.cyan;
            targets[1] = &color.c.f.magenta;
            targets[2] = &color.c.f.yellow;
            targets[3] = &color.c.f.black;
        } else if (color.kind == kThreeColor) {
            targets[0] = &color.c.rgb.red;
            targets[1] = &color.c.rgb.green;
            targets[2] = &color.c.rgb.blue;
        }
        for (int i = 0; i < got; ++i)
            if (targets[i])
                *targets[i] = values[i];
        store(field, color);
        break;
    }
    case kTagUInt16Triple: {
        ai::uint16 values[kUInt16TripleCount];
        std::memcpy(values, field, sizeof values);
        for (int i = 0; i < kUInt16TripleCount; ++i) {
            std::uint64_t v = 0;
            if ((i > 0 && !scan.expect(',')) || !scan.readUnsigned(std::numeric_limits<ai::uint16>::max(), &v))
                break;
            // Stored before the letter is checked, so 1d,2,3d sets the first two values and leaves
            // the third as it was.
            values[i] = static_cast<ai::uint16>(v);
            if (!scan.expect(kUInt16Suffix))
                break;
        }
        std::memcpy(field, values, sizeof values);
        break;
    }
    default:
        break;
    }
}

