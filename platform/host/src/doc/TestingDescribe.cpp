// The exact text of a document for tests (khost::testdoc::describe): everything undo covers.
#include "khost/TestingDocument.h"

#include "doc/DocumentControl.h"

#include <cstdio>
#include <sstream>
#include <type_traits>
#include <variant>

namespace khost::testdoc {
namespace {

using doc::Art;
using doc::Document;

// Hexadecimal floating point keeps every bit, so two values that differ only in the last place
// give different text, as rounded decimals might not. Negative zero keeps its sign too.
std::string hex(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

std::string point(const AIRealPoint& p)
{
    return hex(p.h) + "," + hex(p.v);
}

// Prints the kind number and then only the components that kind uses, so stale values in the
// others do not show up as a difference. A kind without a case prints its number alone.
std::string color(const AIColor& c)
{
    std::ostringstream o;
    o << "k" << c.kind;
    switch (c.kind) {
    case kGrayColor:
        o << "(" << hex(c.c.g.gray) << ")";
        break;
    case kFourColor:
        o << "(" << hex(c.c.f.cyan) << " " << hex(c.c.f.magenta) << " " << hex(c.c.f.yellow) << " "
          << hex(c.c.f.black) << ")";
        break;
    case kThreeColor:
        o << "(" << hex(c.c.rgb.red) << " " << hex(c.c.rgb.green) << " " << hex(c.c.rgb.blue) << ")";
        break;
    case kCustomColor:
        // The handle is printed as a pointer value: it tells which object is meant, not what that
        // object holds.
        o << "(" << static_cast<const void*>(c.c.c.color) << " " << hex(c.c.c.tint) << ")";
        break;
    case kPattern:
        o << "(" << static_cast<const void*>(c.c.p.pattern) << ")";
        break;
    case kGradient:
        o << "(" << static_cast<const void*>(c.c.b.gradient) << ")";
        break;
    default:
        break;
    }
    return o.str();
}

std::string styleText(const AIPathStyle& s)
{
    std::ostringstream o;
    o << "fill{" << int(s.fillPaint) << " " << color(s.fill.color) << " op" << int(s.fill.overprint) << "} stroke{"
      << int(s.strokePaint) << " " << color(s.stroke.color) << " op" << int(s.stroke.overprint) << " w"
      << hex(s.stroke.width) << " dash" << hex(s.stroke.dash.offset) << "/" << s.stroke.dash.length;
    // The stored length is printed as it is, but the loop also stops at kMaxDashComponents, so an
    // excessive length does not read past the array.
    for (int i = 0; i < s.stroke.dash.length && i < kMaxDashComponents; ++i)
        o << " " << hex(s.stroke.dash.array[i]);
    o << " cap" << s.stroke.cap << " join" << s.stroke.join << " miter" << hex(s.stroke.miterLimit) << "} lockClip"
      << int(s.lockClip) << " eo" << int(s.evenodd) << " res" << hex(s.resolution);
    return o.str();
}

void describeArt(const Document& d, const Art* a, int depth, std::ostringstream& o)
{
    // std::hex stays in force on a stream, so std::dec must follow the attributes or later
    // integers would print in base 16.
    o << std::string(std::size_t(depth) * 2, ' ') << "#" << a->serial << " type" << a->type << " role"
      << int(a->role) << " \"" << a->name << "\" attr0x" << std::hex << a->attr << std::dec;
    if (a->isPath() || a->type == kMysteryPathArt) {
        o << (a->closed ? " closed" : " open") << (a->guide ? " guide" : "") << " segs[";
        for (std::size_t i = 0; i < a->segments.size(); ++i) {
            const AIPathSegment& s = a->segments[i];
            // states runs parallel to segments and is indexed without a check, so it must be at
            // least as long.
            o << (i ? " " : "") << "(" << point(s.p) << " " << point(s.in) << " " << point(s.out) << " "
              << int(s.corner) << " s" << a->states[i] << ")";
        }
        o << "]";
    }
    if (a->type == kPathArt || a->type == kCompoundPathArt)
        o << " " << styleText(a->style) << " align" << a->strokeAlignment;
    o << " opacity" << hex(a->opacity);
    if (a->type == kGroupArt)
        o << (a->clipped ? " clipped" : "");
    if (a->type == kPlacedArt || a->type == kRasterArt) {
        const AIRealMatrix& m = a->placement;
        o << " placement(" << hex(m.a) << " " << hex(m.b) << " " << hex(m.c) << " " << hex(m.d) << " " << hex(m.tx)
          << " " << hex(m.ty) << ")";
    }
    if (a->text)
        o << " text{\"" << a->text->text << "\" " << point(a->text->baseline) << " " << hex(a->text->size) << "}";
    for (const auto& [k, t] : a->tags)
        o << " tag{" << k << ":" << t.type << "=" << t.value << "}";
    if (a->plugin) {
        const doc::PluginData& p = *a->plugin;
        // The two marks stand side by side as digits: dirty10 has the edit mark set and the data
        // mark clear.
        o << " plugin{" << static_cast<const void*>(p.group) << " v" << p.major << "." << p.minor << " dirty"
          << int(p.editDirty) << int(p.dataDirty) << " data";
        char byte[4];
        for (std::uint8_t b : p.data) {
            // Two digits for every byte keep the boundaries readable, 10 printing as 0a. Streaming
            // the std::uint8_t itself would write a character.
            std::snprintf(byte, sizeof byte, "%02x", b);
            o << byte;
        }
        o << "}";
    }
    o << "\n";
    // The edit and result groups do not hang from firstChild, so the loop below would miss them;
    // the document is asked for them, and each is printed only when it exists.
    if (a->plugin) {
        if (const Art* e = d.editGroup(a))
            describeArt(d, e, depth + 1, o);
        if (const Art* r = d.resultGroup(a))
            describeArt(d, r, depth + 1, o);
    }
    for (const Art* c = a->firstChild; c; c = c->next)
        describeArt(d, c, depth + 1, o);
}

} // namespace

std::string describe()
{
    Document* d = doc::current();
    if (!d)
        return "no document\n";
    std::ostringstream o;
    o << "units " << d->rulerUnits() << "\n";
    for (const auto& l : d->layers()) {
        o << "layer #" << l->serial << " \"" << l->name << "\"" << (l.get() == d->currentLayer() ? " current" : "")
          << "\n";
        describeArt(*d, l->group, 1, o);
    }
    // Dictionaries are found by trying every serial from 1 to lastSerial; a serial this document
    // has no dictionary for prints nothing. The serial is part of the text, so the same entries
    // under another serial compare as different.
    for (std::uint64_t s = 1; s <= doc::lastSerial(doc::HandleKind::Dictionary); ++s)
        if (const doc::Dictionary* dict = d->dictionary(doc::makeHandle<AIDictionaryRef>(doc::HandleKind::Dictionary, s))) {
            o << "dictionary #" << s;
            for (const auto& [k, v] : dict->entries) {
                o << " " << k << "=";
                // Whatever is not a string, bool or ai::int32 falls to the last branch and prints
                // as a real, so another kind of value would need a branch of its own.
                std::visit(
                    [&](const auto& x) {
                        using T = std::decay_t<decltype(x)>;
                        if constexpr (std::is_same_v<T, std::string>)
                            o << "s\"" << x << "\"";
                        else if constexpr (std::is_same_v<T, bool>)
                            o << "b" << x;
                        else if constexpr (std::is_same_v<T, ai::int32>)
                            o << "i" << x;
                        else
                            o << "r" << hex(double(x));
                    },
                    v);
            }
            o << "\n";
        }
    for (std::uint64_t s = 1; s <= doc::lastSerial(doc::HandleKind::Pattern); ++s)
        if (const doc::Pattern* p = d->pattern(doc::makeHandle<AIPatternHandle>(doc::HandleKind::Pattern, s))) {
            o << "pattern #" << s << "\n";
            // The pattern's line stands even when its art cannot be found.
            if (const Art* a = d->artBySerial(p->art))
                describeArt(*d, a, 1, o);
        }
    return o.str();
}

std::string describe(AIArtHandle h)
{
    Document* d = doc::current();
    Art* a = d ? d->art(h) : nullptr;
    if (!a)
        return "no art\n";
    std::ostringstream o;
    // A live art implies an open document, so d cannot be null here.
    describeArt(*d, a, 0, o);
    return o.str();
}

} // namespace khost::testdoc
