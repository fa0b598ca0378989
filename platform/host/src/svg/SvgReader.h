// The reader of drawings: one class, whose parts live in two sources.
//
// SvgReader.cpp reads the file (XML, lines, messages), its root, layers and what every element
// shares (transform, paint, bits, tags, selection); SvgReadElements.cpp reads the elements that
// make art (shapes, groups and clip groups, plugin art, text, images). A malformed drawing throws
// ReadError inside, which run() turns into "FILE:LINE: expected <what>, found <text>".
#pragma once

#include "svg/SvgDrawing.h"
#include "svg/SvgPathData.h"
#include "svg/SvgStyle.h"

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace khost::svg::reading {

constexpr const char* kOwnPrefix = "kv";
// How much of a wrong value a message quotes.
constexpr std::size_t kQuoteLength = 40;

// A malformed drawing: where and what.
struct ReadError {
    int line;
    std::string expected, found;
};

inline std::string quote(std::string_view s)
{
    if (s.size() > kQuoteLength)
        return "\"" + std::string(s.substr(0, kQuoteLength)) + "...\"";
    return "\"" + std::string(s) + "\"";
}

inline bool isShape(std::string_view n)
{
    return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" ||
           n == "polygon";
}

// What an element inherits.
struct Context {
    Matrix ctm;
    Paint paint;
};

// The attributes of one element, each marked once read; those never read are the skipped ones.
class Attributes {
public:
    Attributes(pugi::xml_node node, const std::string& ownPrefix)
    {
        const std::string own = ownPrefix + ":";
        for (pugi::xml_attribute a : node.attributes()) {
            std::string name = a.name();
            if (name.compare(0, own.size(), own) == 0)
                name = std::string(kOwnPrefix) + ":" + name.substr(own.size());
            names_.push_back(std::move(name));
            attrs_.push_back(a);
            used_.push_back(false);
        }
    }
    // The value, marking it read; null when absent.
    const char* get(std::string_view name)
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) {
                used_[i] = true;
                return attrs_[i].value();
            }
        return nullptr;
    }
    pugi::xml_attribute attribute(std::string_view name) const
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return attrs_[i];
        return {};
    }
    // In file order, for paint that must apply in the order written.
    std::size_t size() const { return names_.size(); }
    const std::string& name(std::size_t i) const { return names_[i]; }
    const char* value(std::size_t i)
    {
        used_[i] = true;
        return attrs_[i].value();
    }
    template <class F>
    void eachUnread(F&& f) const
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (!used_[i])
                f(names_[i], attrs_[i]);
    }


private:
    std::vector<std::string> names_;
    std::vector<pugi::xml_attribute> attrs_;
    std::vector<bool> used_;
};

class Reader {
public:
    Reader(std::string_view text, std::string fileName, std::vector<std::string>& warnings)
        : original_(text), buffer_(text), fileName_(std::move(fileName)), warnings_(warnings)
    {
        for (std::size_t i = 0; i < original_.size(); ++i)
            if (original_[i] == '\n')
                lineStarts_.push_back(i + 1);
    }
    bool run(Drawing& out, std::string& error)
    {
        try {
            read(out);
            return true;
        } catch (const ReadError& e) {
            error = fileName_ + ":" + std::to_string(e.line) + ": expected " + e.expected + ", found " + e.found;
            return false;
        }
    }

private:

    // ---- Lines and messages
    int lineAt(std::size_t offset) const;
    std::size_t offsetOf(const char* p) const;
    int lineOf(pugi::xml_node n) const { return lineAt(offsetOf(n.name())); }
    int lineOf(pugi::xml_attribute a) const { return lineAt(offsetOf(a.value())); }
    [[noreturn]] void fail(int line, std::string expected, std::string found) const;
    void warn(int line, const std::string& text);
    void warnUnread(const Attributes& attrs, pugi::xml_node node);

    // ---- Values
    double number(Attributes& attrs, const char* name, double fallback, bool length = true);
    bool flag(Attributes& attrs, const char* name);
    Pt toArtwork(const Context& c, Pt p) const { return frame_.toArtwork(apply(c.ctm, p)); }
    static AIRealPoint real(Pt p) { return AIRealPoint{AIReal(p.x), AIReal(p.y)}; }
    PathGeometry geometry(const Context& c, const Subpath& s) const;
    static bool cornerOf(const AIPathSegment& s) { return cornerFromHandles(s); }

    // ---- Paint, transform and the attributes every art element shares
    Context enter(Attributes& attrs, pugi::xml_node node, const Context& parent);
    // A property that may also be in style (which wins).
    std::optional<std::pair<std::string, int>> property(Attributes& attrs, const char* name);
    void readCommon(Attributes& attrs, pugi::xml_node node, const Context& c, ArtNode& art);
    void readTags(const char* text, int line, ArtNode& art);
    void readSelection(Attributes& attrs, ArtNode& art, std::size_t anchors, bool indexes);
    // kv:ends and kv:corners put back what SVG cannot carry of stored paths.
    void readPathExtras(Attributes& attrs, const Context& c, ArtNode& art);

    // ---- Elements
    // The matrix from a context's user space to artwork, for geometry kept as text.
    Matrix artworkMatrix(const Context& c) const;
    void readChildren(pugi::xml_node parent, const Context& c, std::vector<ArtNode>& out);
    void readElement(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out);
    // Paths and the basic shapes.
    void readShape(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out);
    // Adds the art, wrapped in a clip group when the drawing clips it by reference.
    void push(ArtNode art, Attributes& attrs, pugi::xml_node node, const Context& c, std::vector<ArtNode>& out);
    // clip-path="url(#id)" of a drawing from elsewhere: the clipPath's shapes become masks.
    std::vector<ArtNode> referencedMasks(Attributes& attrs, pugi::xml_node node, const Context& c);
    void readGroup(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out);
    void readPluginArt(Attributes& attrs, pugi::xml_node node, const Context& c, ArtNode& art);
    void readText(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out);
    void readTypeOnPath(pugi::xml_node node, const Context& parent, ArtNode& art);
    void readImage(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out);

    // ---- The root
    void readFrame(Attributes& attrs, pugi::xml_node root, Drawing& out);
    void readRootOwn(Attributes& attrs, Drawing& out);
    void read(Drawing& out);
    // One top-level element outside the layers (a styled group waits for its source).
    void readStray(pugi::xml_node node, const Context& c, std::vector<ArtNode>& out);
    void readLayer(pugi::xml_node node, const Context& parent, Drawing& out);
    // Pre-order successor within `root`.
    static pugi::xml_node next(pugi::xml_node n, pugi::xml_node root);

    std::string_view original_;
    std::string buffer_;
    std::string fileName_;
    std::vector<std::string>& warnings_;
    std::vector<std::size_t> lineStarts_;
    pugi::xml_document doc_;
    std::string ownPrefix_ = kOwnPrefix;
    std::map<std::string, pugi::xml_node> ids_;
    Frame frame_;
    std::string topStyled_;
    int topStyledLine_ = 0;
};

} // namespace khost::svg::reading
