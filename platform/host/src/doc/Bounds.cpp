/*
 * Measures art under a matrix by walking its subtree and gathering transformed geometry into one
 * box. Points and curves are transformed before they are boxed, so rotated art gets a close fit
 * instead of the box of a rotated box. Hidden art is skipped with everything beneath it, and the
 * walk changes nothing in the document.
 */
#include "doc/Bounds.h"

namespace khost::doc {
namespace {

// Characters of UTF-8 text (continuation bytes are not counted).
std::size_t codePoints(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

void addPath(const Art* path, const AIRealMatrix& m, geo::Box& box)
{
    const std::size_t n = path->segments.size();
    // A lone anchor makes no curve, so its point is added by itself and its handles are ignored.
    if (n == 1) {
        box.add(geo::apply(m, geo::pt(path->segments[0].p)));
        return;
    }
    // A transformed Bezier is the Bezier of its transformed control points.
    for (std::size_t j = 0, count = geo::bezierCount(n, path->closed); j < count; ++j)
        box.add(geo::tightBox(geo::apply(m, geo::segmentCubic(path->segments, j))));
}

void add(const Document& doc, const Art* art, const AIRealMatrix& m, geo::Box& box)
{
    if (art->attr & kAttrHidden)
        return;
    // Attached plugin art counts through its result group alone; without one it adds nothing.
    if (art->plugin) {
        if (const Art* r = doc.resultGroup(art))
            add(doc, r, m, box);
        return;
    }
    switch (art->type) {
    case kPathArt:
    case kMysteryPathArt:
        if (!art->guide)
            addPath(art, m, box);
        return;
    case kPlacedArt:
    case kRasterArt:
        for (geo::Pt corner : {geo::Pt{0, 0}, geo::Pt{1, 0}, geo::Pt{1, 1}, geo::Pt{0, 1}})
            box.add(geo::apply(m, geo::apply(art->placement, corner)));
        return;
    case kTextFrameArt:
        if (art->text && !art->text->text.empty()) {
            // An estimate, not font metrics: five characters at size 12 give 0.6 * 12 * 5 = 36
            // wide and 12 high, standing on the baseline.
            const double w = 0.6 * double(art->text->size) * double(codePoints(art->text->text));
            const geo::Pt base = geo::pt(art->text->baseline);
            for (geo::Pt corner : {geo::Pt{0, 0}, geo::Pt{w, 0}, geo::Pt{w, double(art->text->size)},
                                   geo::Pt{0, double(art->text->size)}})
                box.add(geo::apply(m, base + corner));
        }
        return;
    default:
        break;
    }
    if (art->clipped) {
        geo::Box masks;
        // Kept apart from the masks box because a hidden or guide mask adds nothing to it, yet
        // must still stop the clipped children from being measured.
        bool anyMask = false;
        for (const Art* c = art->firstChild; c; c = c->next)
            if (c->attr & kAttrClipMask) {
                anyMask = true;
                add(doc, c, m, masks);
            }
        if (anyMask) {
            box.add(masks);
            return;
        }
    }
    for (const Art* c = art->firstChild; c; c = c->next)
        add(doc, c, m, box);
}

} // namespace

geo::Box transformBounds(const Document& doc, const Art* art, const AIRealMatrix& matrix)
{
    geo::Box box;
    add(doc, art, matrix, box);
    return box;
}

} // namespace khost::doc
