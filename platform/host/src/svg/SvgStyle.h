// Paint as drawings write it, and the document's path style.
//
// Read: `fill stroke stroke-width fill-rule opacity` and the stroke's cap, join, miter limit and
// dashes, as attributes or in `style` (which wins), inherited down groups as SVG inherits them;
// colours `none`, `#rgb`, `#rrggbb`, `rgb()` (numbers or percentages) and the CSS colour names.
// The host's own paint, which SVG cannot say, rides in `kv:` attributes: `kv:fill`/`kv:stroke`
// hold a colour exactly ("gray G", "cmyk C M Y K", "rgb R G B", "custom TINT", "pattern",
// "gradient", "none"), `kv:overprint` ("fill", "stroke"), `kv:lock-clip`, `kv:resolution` and
// `kv:stroke-alignment` ("inside", "outside").
// Choices where the host left room:
// - Without paint attributes a shape is filled black and not stroked, as in SVG.
// - Gray is an ink amount (1 is black) and process colours are shown by the naive conversion; the
//   exact colour is in kv:fill/kv:stroke, so nothing depends on the shown one.
// - Custom, pattern and gradient colours keep their kind and tint but not their handle: no
//   drawing can name a host object, so they come back with a null one.
// - A colour written as #rrggbb reads back as n/255; any other RGB value is also written exactly
//   in kv:fill/kv:stroke.
#pragma once

#include "AITypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace khost::svg {

// Stroke dashes a path style holds; longer dash lists are cut (with a warning).
constexpr int kMaxDashes = kMaxDashComponents;
// The path style's resolution when a drawing does not say.
constexpr double kDefaultResolution = 800;

// What an element inherits from its parents, and its own paint once its attributes are read.
struct Paint {
    bool fillPaint = true;
    AIColor fill{kThreeColor, {}};
    bool strokePaint = false;
    AIColor stroke{kNoneColor, {}};
    double strokeWidth = 1;
    bool evenOdd = false;
    ai::int16 cap = kAIButtCap, join = kAIMiterJoin;
    double miterLimit = 4;
    std::vector<double> dashes;
    double dashOffset = 0;
    bool fillOverprint = false, strokeOverprint = false, lockClip = false;
    double resolution = kDefaultResolution;
    ai::int32 strokeAlignment = 0;
};

enum class PropertyResult { Applied, Unknown, Invalid };
// One presentation property by its SVG name, or our own by its kv: name ("kv:fill"). Invalid
// values leave the paint as it was; `why` says what was expected.
PropertyResult applyProperty(std::string_view name, std::string_view value, Paint& paint, std::string& why);
// The declarations of a `style` attribute, "name: value; ..." in order.
std::vector<std::pair<std::string, std::string>> styleDeclarations(std::string_view text);

// The exact colours of kv:fill / kv:stroke.
bool parseOwnColor(std::string_view text, AIColor& out, std::string& why);
// A CSS colour; `none` is false paint.
bool parseCssColor(std::string_view text, bool& painted, AIColor& out);

// The path style of a shape whose lengths go through a transform of scale `lengthScale`.
AIPathStyle pathStyle(const Paint& paint, double lengthScale);

// The attributes that write a path style (and stroke alignment) back, SVG's first, then kv:'s,
// only where they differ from what a reader assumes.
std::vector<std::pair<std::string, std::string>> styleAttributes(const AIPathStyle& style, ai::int32 strokeAlignment);

// The declarations form of a style ("fill:#ffffff;stroke:#000000"), for the current path style.
std::string styleText(const AIPathStyle& style);

} // namespace khost::svg
