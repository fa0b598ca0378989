// Small text and unit helpers shared by the preset store, the dialogs, the effects and the live
// objects: legacy Japanese text to UTF-8, a UTF-8 sniffing test, length-prefixed strings, the
// trimming of a multi-byte character left incomplete by a cut, a time-based random seed, the
// conversion of lengths to the document's ruler units and the reset of a path-style record.
// None of them keeps state.
#pragma once

#include "AITypes.h"

#include <cstddef>

// Converts a NUL-terminated Shift-JIS text to UTF-8 in place through the host. `capacity` is
// the room the converted text may take, not counting the NUL: the buffer holds capacity + 1
// bytes. Never fails: a conversion that ran out of room keeps `capacity` bytes; any other host
// failure that reported no length leaves the text as it was. Answers `text`.
char* ShiftJIS_To_UTF8(char* text, std::size_t capacity);

// True when the first byte of 0x80 or more in the text starts a complete UTF-8 sequence of 2
// to 6 bytes. Texts of 0 or 1 byte, and texts without any such byte, are not UTF-8.
bool isUTF8String(const char* text);

// Length-prefixed strings: one length byte, then that many bytes, no terminator.
constexpr std::size_t kMaxPStringLength = 255;
// Turns a C text into a length-prefixed string in place; null (text unchanged) when the text
// is longer than kMaxPStringLength bytes.
unsigned char* SUctopstr(char* text);
// Turns a length-prefixed string into a C text in place (the buffer needs one byte more).
char* SUptocstr(unsigned char* pstr);
// Copies the length byte and that many bytes.
void pStrCpy2(const unsigned char* src, unsigned char* dst);

// Removes the character that a cut to a byte limit left incomplete at the end of `text` and
// answers the number of bytes removed (0 when the text ended on a whole character, or for an
// encoding other than UTF-8 (1) and Shift-JIS (17)). With `appendEllipsis`, something was cut
// and the original text was at least three bytes long, "..." is appended; further whole
// characters are removed first so that the text with the "..." is never longer than the text
// was before the call, and the answer counts those bytes too.
int adjustMultiByteStrTail(char* text, ai::int32 encoding, bool appendEllipsis);

// Replaces *seed by a new seed from the clock (cZLKUIUtils::getSeedByTime) that differs from
// the old one; never leaves it unchanged.
void newRandSeed_zlk(ai::int32* seed);

// The length in the document's ruler units, rounded to `decimals` decimals, through the host's
// unit formatting and reading back; when either host call fails the input comes back unchanged.
AIReal convertToDocRulerUnits(AIReal points, ai::int32 decimals);
// Rounds half away from zero to 0.01 for ruler-unit code 1, 0.1 for code 2, whole units
// otherwise (the ruler-unit code is the globals block's rulerUnits).
AIReal roundValueFromDocRulerUnits_zlk(AIReal value);

// Resets a path-style record: nothing painted, colours of kind none, no width, dash, cap, join
// or miter, no clip, lock-clip or even-odd, resolution 800. The dash array is left alone.
void initAIPathStyle(AIPathStyle* style);
