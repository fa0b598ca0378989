// The tagged text block: how every parameter record is stored outside memory, in preset files
// and in the data a live object keeps in a document.
//
// A block is a NUL-terminated text of lines, each ended by CR on writing:
//     "$" TAB name CR                  the header
//     tag TAB value CR                 once per field
// A reader takes CR or LF as a line end and skips one more CR or LF right after it (so CR LF,
// LF CR, LF LF and CR CR each end one line). A block ends at its NUL or at the next line that
// begins with "$" (the next block of a preset file). Each record's own module chooses its tags
// and value types and writes and reads its block with the routines below.
//
// Blocks come back from files and documents that anyone may have edited, so every routine here
// is bounded by the room its caller names: a writer never writes past the block's room (a line
// that does not fit is left out whole), a reader never copies more into a field than the field
// holds (an over-long value is cut at a whole character). Numbers are written and read without
// regard to the C locale.
#pragma once

#include "AITypes.h"

#include <cstddef>

// Value types: what the field at the given address is and how its value is written.
enum : ai::int16 {
    kTagInt64 = 0,         // ai::int64, "%ld"
    kTagInt16 = 1,         // ai::int16, "%hd"
    kTagText = 2,          // NUL-terminated text, written and read as it is
    kTagLongSJISText = 3,  // text of up to 131,071 bytes: written empty, read as UTF-8 into Shift-JIS
    kTagPString = 4,       // length-prefixed string (one length byte, up to 255 bytes)
    kTagSJISPString = 5,   // length-prefixed string: written empty, read as UTF-8 into Shift-JIS
    kTagBoolean = 6,       // one byte: "1" or "0"; read true for anything but "0"
    kTagReal32 = 7,        // float, "%.6f"
    kTagReal64 = 8,        // double, "%.6f"
    kTagFixed = 9,         // 16.16 fixed-point ai::int32, written as its real value
    kTagUInt64 = 10,       // ai::uint64, "%lu"
    kTagInt32 = 11,        // ai::int32, "%d"
    kTagRealPair = 12,     // two AIReals, "%.6f,%.6f"
    kTagColor = 13,        // AIColor: kind, then four reals
    kTagUInt16Triple = 14, // three ai::uint16, each followed by "d": "1d,2d,3d"
};

// The room of a block buffer unless the caller names another: a live object's data buffer
// holds 32,768 bytes, the preset store's 32,769.
constexpr std::size_t kTaggedBlockBytes = 32768;
// Tags and block names are at most this many bytes.
constexpr std::size_t kMaxTagBytes = 255;
constexpr std::size_t kMaxBlockNameBytes = 255;
// The working text of one value: values are read and written through it (511 bytes and a NUL).
constexpr std::size_t kTagValueTextBytes = 512;
// The room of the fields of the text types, unless a reader names another.
constexpr std::size_t kTextFieldBytes = 256;        // kTagText
constexpr std::size_t kPStringFieldBytes = 256;     // kTagPString, kTagSJISPString
constexpr std::size_t kLongTextFieldBytes = 131072; // kTagLongSJISText

// Starts the block at the beginning of `block` (room for `room` bytes): "$" TAB name CR. The
// name loses any TAB, CR or LF (they would break the block's lines and the file's block marks)
// and is cut to kMaxBlockNameBytes at a whole UTF-8 character.
void setHeader_toBlockData(char* block, const char* name, std::size_t room = kTaggedBlockBytes);

// Appends the line: tag, TAB, the value of the field at `field` in the text of `type`, CR.
// Answers false, appending nothing, when the tag is unusable (empty, longer than kMaxTagBytes,
// holding TAB, CR, LF or "$") or the line does not fit in the block's room. Text values lose
// any TAB, CR or LF. Unknown types write an empty value.
bool setTagValue_toBlockData(char* block, const char* tag, ai::int16 type, const void* field,
                             std::size_t room = kTaggedBlockBytes);

// Finds the tag's first line in the block and converts its value into the field at `field`;
// answers whether the tag was found. A missing tag, or a value that does not parse (also an
// integer outside its field's range and a real that is not finite), leaves the field unchanged,
// so a record keeps its previous value for every tag a block lacks. `fieldBytes` is the room
// of a text field (0: the type's room above); it is not used for the other types. Unknown types
// read nothing. Type 3 stages the value in the globals block's "Buffer".
bool getTagValue_fromBlockData(const char* block, const char* tag, ai::int16 type, void* field,
                               std::size_t fieldBytes = 0);

// Copies the value text of the tag's first line into `text` (room for `textBytes` bytes, NUL
// included; a longer value is cut) and answers whether the tag was found. The empty tag finds
// the header line, whose value is the block's name.
bool getValueStr_fromBlockData(const char* block, const char* tag, char* text,
                               std::size_t textBytes = kTagValueTextBytes);
