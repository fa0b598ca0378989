// The annotators' drawing as tests see it: every invalidation, every "AI Draw" the host sent and
// every call the plug-in made on the drawer it was given.
//
// The real host draws annotations over the document view whenever it redraws it; ours draws
// nothing but records. After each top-level message, while an annotator is active and something
// was invalidated (InvalAnnotationRect) or the document redrawn (RedrawDocument) since the last
// such round, each active annotator gets "AI Annotation"/"AI Draw" {annotator, view 0, drawer}. A
// drawer is valid only inside its own "AI Draw": afterwards its calls answer 'HND?'. Font
// preset 0 is the only preset; its text is 7 pixels a code point of the longest line wide and 14
// pixels a line high. Never seen by the plug-in.
#pragma once

#include "AITypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace khost::annotator {

struct DrawCall {
    enum class Kind { Color, TextBounds, Rect, FontPreset, AlignedText };
    Kind kind = Kind::Color;
    std::size_t draw = 0; // the "AI Draw" it was made in, 0 for the run's first
    AIErr answer = 0;
    AIRGBColorRec color{};     // Color
    std::string text;          // TextBounds, AlignedText
    AIPoint point{};           // TextBounds
    bool fromBottomLeft = false; // TextBounds
    AIRect rect{};             // TextBounds (the answer), Rect, AlignedText
    bool fill = false;         // Rect
    ai::int32 preset = 0;      // FontPreset
    ai::int32 horizontal = 0, vertical = 0; // AlignedText
};

struct Draw {
    std::size_t annotator = 0;  // registration index
    std::size_t message = 0;    // index of the "AI Draw" in Host::messages()
    std::size_t afterMessage = 0; // the top-level message whose flush sent it
    AIAnnotatorDrawer drawer = nullptr; // dead once the draw is over
};

struct Invalidation {
    AIRect rect{};
    std::size_t message = 0; // index of the top-level message it was made in (or under)
};

// Everything since the run began, oldest first.
const std::vector<DrawCall>& drawCalls();
const std::vector<Draw>& draws();
std::vector<Invalidation> invalidations();
// Whether the annotator of that registration index is active now.
bool active(std::size_t annotator);

// The text bounds rule of font preset 0, for a text placed at `point`.
AIRect textBounds(const std::string& utf8, const AIPoint& point, bool fromBottomLeft);

} // namespace khost::annotator
