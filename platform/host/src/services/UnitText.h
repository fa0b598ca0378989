// Numbers and lengths as text, the way the host's user suite writes and reads them.
//
// The real host formats with the user's locale and parses a rich unit grammar. This one has one
// fixed form so readouts and tests see the same text everywhere:
// - Writing: the value rounded half away from zero to n decimals (n < 0 counts as 0), "." as the
//   separator whatever the locale, no grouping, no exponent, trailing zeros and a bare "." dropped
//   (unless padded), "-0" written "0". A length is first converted to the ruler unit and gets a
//   blank and the unit label: "12.5 mm", "3 pt", "0.0139 in".
// - Before rounding, the value is cut to the significant digits its type holds (15 for double, 6
//   for the single-precision CS6 host): a length typed as 12.345 mm and converted to points and
//   back is a hair off 12.345, and must still round as the 12.345 the user typed.
// - Reading a number: one decimal number (sign, digits, ".", exponent) with blanks around it and
//   optionally a known unit label after it, which is ignored. Reading a length: the expression
//   grammar below. Anything else, and any result that is not finite, is refused.
//
// Length expressions: expr = term {(+|-) term}; term = factor {(*|/) factor};
// factor = [+|-] factor | number [unit] | "(" expr ")". Units (any case): pt point points in
// inch inches " cm mm pc pica picas px. A number with a unit is a length, a bare number a scalar.
// In + and - a scalar meeting a length is a length in ruler units; * needs at least one scalar;
// / needs a scalar divisor that is not 0; a scalar result is in ruler units. "−" (U+2212) is read
// as "-". Nesting deeper than kMaxNesting is refused rather than risking the stack.
#pragma once

#include "AITypes.h"

#include <string>
#include <string_view>

namespace khost::units {

// Ruler-unit codes of the host.
enum RulerUnit : ai::int16 {
    kPoints = 0,
    kInches = 1,
    kCentimeters = 2,
    kMillimeters = 3,
    kPicas = 4,
    kPixels = 5,
};

// Points in one ruler unit; an unknown code counts as points.
double pointsPerUnit(ai::int16 rulerUnits);
// "pt", "in", "cm", "mm", "pc", "px"; an unknown code counts as points.
const char* unitLabel(ai::int16 rulerUnits);

// Decimals beyond this carry nothing the value can hold; more are treated as this many.
constexpr ai::int32 kMaxDecimals = 20;
// Significant digits a value is cut to before rounding, per AIReal type.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 6;

// The fixed text of a number; `pad` keeps exactly `decimals` decimals ("45.000").
std::string formatNumber(double value, ai::int32 decimals, bool pad, int significantDigits);
// A length in points written in the ruler unit, with " " and the unit label.
std::string formatLength(double points, ai::int32 decimals, ai::int16 rulerUnits, int significantDigits);

// Parenthesis and sign nesting accepted in a length expression.
constexpr int kMaxNesting = 64;

// One number, a unit label allowed and ignored; false leaves `value` unchanged.
bool parseNumber(std::string_view text, double& value);
// A length expression, bare numbers in ruler units, answered in points; false leaves `points` unchanged.
bool parseLength(std::string_view text, ai::int16 rulerUnits, double& points);

} // namespace khost::units
