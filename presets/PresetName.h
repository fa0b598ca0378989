// Preset names: the fixed slot in which name lists pass them, and the byte-level care a name
// needs on its way from a file, a document or a prompt into a slot or a block header.
//
// Names come from files we did not write (old Shift-JIS files, hand-edited or damaged ones), so
// every name that reaches a slot is made valid UTF-8 here: a byte that does not belong to a whole
// well-formed character becomes U+FFFD. A list therefore never holds a slot that a table or menu
// would have to skip, and row i always stands for preset i.
#pragma once

#include <cstddef>

// UTF-8 text of at most kPresetNameBytes - 1 bytes and its terminating NUL. The room is what a
// name of kMaxStoredNameBytes bytes needs when each of its bytes turns into a replacement
// character (3 bytes), with the Shift-JIS conversion's 510 bytes to spare.
constexpr std::size_t kPresetNameBytes = 1531;

struct _PresetName_ {
    char name[kPresetNameBytes];
};

// A name as a block header and a record store it: at most this many bytes (UTF-8 or, in old
// files, Shift-JIS).
constexpr std::size_t kMaxStoredNameBytes = 255;
// The room a Shift-JIS name may take once converted to UTF-8, not counting its NUL.
constexpr std::size_t kConvertedNameBytes = 510;

// The length of the longest prefix of `text` (of `length` bytes) that is at most `maxBytes` long
// and does not end inside a UTF-8 sequence; `length` itself when it fits.
std::size_t utf8WholePrefix(const char* text, std::size_t length, std::size_t maxBytes);

// True when the `length` bytes are well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool isValidUTF8(const char* text, std::size_t length);

// Copies `length` bytes of `text` into `out` (room for `outBytes` bytes, NUL included) as valid
// UTF-8: each byte that does not begin a whole well-formed character becomes U+FFFD. Stops at
// the last whole character that fits; answers the number of bytes written before the NUL.
// `out` may not overlap `text`.
std::size_t copyAsValidUTF8(const char* text, std::size_t length, char* out, std::size_t outBytes);
