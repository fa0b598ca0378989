// Numbers as the tagged text blocks write and read them, whatever the C locale says.
//
// Blocks travel between machines and between builds, so their numbers must not follow the user's
// locale: a decimal point is always ".", there is never any grouping. The writers give the text
// printf's "%.6f" and "%d" give in the C locale; the reader takes what scanf's "%lf" and "%d"
// take there (blanks first, an optional sign), but refuses what scanf would silently turn into
// nonsense: an integer that does not fit its field and a real that is not finite.
#pragma once

#include <cstddef>
#include <cstdint>

// Room for the longest text the writers make ("%.6f" of the largest double is 316 bytes).
constexpr std::size_t kNumberTextBytes = 330;

// Writes a real with six decimals ("%.6f") or an integer ("%d") at `out`, which has room for
// `room` bytes (at least kNumberTextBytes for reals); answers the bytes written, no NUL.
std::size_t formatFixed6(char* out, std::size_t room, double value);
std::size_t formatInteger(char* out, std::size_t room, std::int64_t value);
std::size_t formatUnsigned(char* out, std::size_t room, std::uint64_t value);

// A reading position in a NUL-terminated text, as scanf walks a format: each read skips blanks,
// takes one number and moves past it; a read that fails leaves the position and its output alone,
// and so do all later reads (scanf stops at the first mismatch too).
class NumberScanner {
public:
    explicit NumberScanner(const char* text) : fPos(text) {}

    // A signed integer within [min, max]; an unsigned one within [0, max].
    bool readSigned(std::int64_t min, std::int64_t max, std::int64_t* value);
    bool readUnsigned(std::uint64_t max, std::uint64_t* value);
    // A finite real, read at double or at float precision.
    bool readDouble(double* value);
    bool readFloat(float* value);
    // The literal character `c`, with no blanks before it (as a format's ",").
    bool expect(char c);

private:
    // Skips blanks and an optional "+" and answers where the number's text starts, or null.
    const char* numberStart() const;
    const char* fPos;
    bool fFailed = false;
};
