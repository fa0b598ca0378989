// Path styles of art, as the live objects and effects read them.
//
// Stroke alignment and the expansion of strokes come with the host's paint-style and expand
// suites.
#pragma once

#include "AITypes.h"

// The host's path style of the art (AIPathStyleSuite GetPathStyle), passed straight through;
// `hasAdvancedFill` may be null.
AIErr GetPathStyle_zlk(AIArtHandle art, AIPathStyle* style, AIBoolean* hasAdvancedFill);
