// Numbers and lengths as drawings write them.
//
// Written numbers are the shortest text that reads back to exactly the same value of this build's
// AIReal (through the double the reader parses), so saving and reopening keeps every coordinate.
// Read numbers follow the SVG grammar: sign, digits, '.', exponent, no locale; a length may carry
// an absolute unit, converted to points (1 user unit = 1 pt, so "px" is 1 as well).
#pragma once

#include "AITypes.h"

#include <string>
#include <string_view>

namespace khost::svg {

// Shortest text that reads back as this exact AIReal; non-finite values (which no drawing can
// carry) are written as "0" and answer false so the caller can say so.
bool formatReal(AIReal value, std::string& out);
std::string formatReal(AIReal value);

// Reads one number at `pos` of `text` (after any blanks and one comma when `commaOk`); answers
// false and leaves pos where the number should have been when there is none.
bool scanNumber(std::string_view text, std::size_t& pos, double& out, bool commaOk = true);
// Skips blanks (space, tab, CR, LF) and, when commaOk, one comma among them.
void skipSeparators(std::string_view text, std::size_t& pos, bool commaOk = true);

// The whole text (blanks around allowed) is one number.
bool parseNumber(std::string_view text, double& out);
// The whole text is a number with an optional unit: pt px in cm mm pc, none = user units.
bool parseLength(std::string_view text, double& out);

// Integer for counts and indexes: the whole text, non-negative, within int32.
bool parseIndex(std::string_view text, long& out);

// SVG's blanks: space, tab, CR, LF.
bool isBlank(char c);
// What an error message shows of the text where reading stopped: a dozen characters, quoted,
// or "end of data".
std::string snippet(std::string_view text, std::size_t pos);

} // namespace khost::svg
