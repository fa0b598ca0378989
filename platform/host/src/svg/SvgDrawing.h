// A drawing as read, before it becomes a document: layers and art with artwork geometry.
//
// Reading a file and building the document are two steps so that a malformed file is refused
// before the host starts, and plugin group names are looked up after the plug-in registered them.
// Everything here is already in artwork coordinates, in the document's own types; children are in
// file order (the first paints lowest).
#pragma once

#include "AITypes.h"
#include "svg/SvgGeometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace khost::svg {

enum class ArtKind { Group, Path, Compound, TextFrame, TypeOnPath, Placed, Raster, Mystery, Plugin };

struct PathGeometry {
    std::vector<AIPathSegment> segments;
    bool closed = false;
};

// kv:selected: "all", or anchors (with a state other than 1 after a colon), counted over every
// subpath of the element in order.
struct SelectionMark {
    bool all = false;
    std::vector<std::pair<std::size_t, ai::int16>> states;
    bool any() const { return all || !states.empty(); }
};

struct ArtNode {
    ArtKind kind = ArtKind::Group;
    int line = 0;
    std::string name;
    bool locked = false, hidden = false, guide = false, clipGroup = false, clipMask = false;
    SelectionMark selected;
    AIPathStyle style{};
    ai::int32 strokeAlignment = 0;
    AIReal opacity = 1;
    std::map<std::string, std::pair<std::string, std::string>> tags; // name -> (type, value)
    std::vector<PathGeometry> paths; // a path's one, a compound's members
    std::string text;
    AIRealPoint baseline{0, 0};
    AIReal size = 12;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    std::string pluginGroup;
    ai::int32 major = 0, minor = 0;
    std::vector<std::uint8_t> data;
    std::vector<ArtNode> edit, result;
    std::vector<ArtNode> children;
    // Live effects, kept as the drawing had them until effect instances are document content.
    std::string effects;   // kv:effects, JSON
    std::string styledXml; // the shown g kv:role="styled" beside it
    Matrix styledToArtwork;  // from the user space the styled group sat in
};

struct LayerNode {
    std::string name;
    bool locked = false, hidden = false;
    std::vector<ArtNode> children;
};

struct Drawing {
    std::string fileName;
    Frame frame;
    AIRealRect artboard{0, 792, 612, 0};
    ai::int16 rulerUnits = 0;
    bool hasCurrentStyle = false;
    AIPathStyle currentStyle{};
    bool showGuides = true;
    std::vector<LayerNode> layers; // file order: the last is the topmost
    std::vector<std::string> warnings;
};

} // namespace khost::svg
