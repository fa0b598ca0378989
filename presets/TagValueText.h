// The text of one value of a tagged text block, by its value type: what follows the TAB of a
// field line. Every type but the text types (2, 3 and 5, which the block routines copy and
// convert themselves) passes through here, with the working text of kTagValueTextBytes.
#pragma once

#include "AITypes.h"

#include <cstddef>

// The value text of the field at `field` into `out` (room for `room` bytes, no NUL); false when
// it does not fit, so that no value is ever written cut. Types without a text write nothing.
bool formatTagValue(ai::int16 type, const void* field, char* out, std::size_t room, std::size_t* length);

// Converts a NUL-terminated value text into the field at `field`; every number the text does not
// supply (or that does not parse, fit its field or stay finite) leaves its part of the field
// as it was.
void parseTagValue(ai::int16 type, const char* text, void* field);
