// "AI Transform Art Suite": transforms art in place.
//
// Flag 1 (objects) moves the geometry: path segments, placed rectangles, text baselines (a text's
// size scales with the square root of the matrix's area factor). Fills and strokes of gradients
// and patterns (2, 4, 8) have nothing to move here. A line scale other than 1 scales the stroke
// widths of paths. Plugin art moves its edit art only, which marks it for an update; its result
// is rebuilt. Degenerate matrices are allowed; a matrix that is not finite is refused ('PARM').
#include "AIArtSuites.h"
#include "doc/Geometry.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

#include <cmath>
#include <vector>

namespace khost::doc {
namespace {

AIRealMatrix concat(const AIRealMatrix& first, const AIRealMatrix& then)
{
    return {first.a * then.a + first.b * then.c,   first.a * then.b + first.b * then.d,
            first.c * then.a + first.d * then.c,   first.c * then.b + first.d * then.d,
            first.tx * then.a + first.ty * then.c + then.tx, first.tx * then.b + first.ty * then.d + then.ty};
}

AIRealPoint applyPoint(const AIRealMatrix& m, const AIRealPoint& p)
{
    return geo::real(geo::apply(m, geo::pt(p)));
}

void transform(Document& doc, Art* art, const AIRealMatrix& m, AIReal lineScale, ai::int32 flags)
{
    if (art->plugin) {
        if (Art* edit = doc.editGroup(art))
            transform(doc, edit, m, lineScale, flags);
        return;
    }
    const bool objects = (flags & kTransformObjects) != 0;
    if (objects && (art->type == kPathArt || art->type == kMysteryPathArt) && !art->segments.empty()) {
        std::vector<AIPathSegment> segs = art->segments;
        for (AIPathSegment& s : segs) {
            s.p = applyPoint(m, s.p);
            s.in = applyPoint(m, s.in);
            s.out = applyPoint(m, s.out);
        }
        doc.spliceSegments(art, 0, segs.size(), segs.data(), art->states.data(), segs.size());
    }
    if (objects && (art->type == kPlacedArt || art->type == kRasterArt))
        doc.setPlacement(art, concat(art->placement, m));
    if (objects && art->type == kTextFrameArt && art->text) {
        TextData t = *art->text;
        t.baseline = applyPoint(m, t.baseline);
        t.size = AIReal(double(t.size) * std::sqrt(std::abs(double(m.a) * m.d - double(m.b) * m.c)));
        doc.setText(art, t);
    }
    if (lineScale != 1 && art->type == kPathArt) {
        AIPathStyle s = art->style;
        s.stroke.width *= lineScale;
        doc.setStyle(art, s);
    }
    for (Art* c = art->firstChild; c; c = c->next)
        transform(doc, c, m, lineScale, flags);
}

AIErr TransformArt(AIArtHandle handle, const AIRealMatrix* matrix, AIReal lineScale, ai::int32 flags)
{
    KH_FAULT("AITransformArt.TransformArt");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!matrix)
        return kBadParameterErr;
    for (AIReal v : {matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty, lineScale})
        if (!std::isfinite(double(v)))
            return kBadParameterErr;
    transform(*doc, art, *matrix, lineScale, flags);
    return kNoErr;
}

const AITransformArtSuite kTransformArtSuite = {TransformArt};

} // namespace

const AITransformArtSuite* transformArtSuite()
{
    return &kTransformArtSuite;
}

KH_SUITE(kAITransformArtSuite, (khost::SuiteVersions{1002, 1003, 1003, 1003}), &kTransformArtSuite);

} // namespace khost::doc
