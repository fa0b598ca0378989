// "AI Path Style Suite", "AI Paint Style Suite", "AI Group Suite" and "AI Blend Style Suite".
#include "AIArtSuites.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

#include <cmath>

namespace khost::doc {
namespace {

bool styled(const Art* art)
{
    return art->type == kPathArt || art->type == kCompoundPathArt;
}

// The style a compound path shows: its first member's, else its own.
const Art* styleSource(const Art* art)
{
    if (art->type == kCompoundPathArt)
        for (const Art* c = art->firstChild; c; c = c->next)
            if (c->isPath())
                return c;
    return art;
}

// A dash array longer than its storage would be read past its end by every later reader.
bool validStyle(const AIPathStyle& s)
{
    return s.stroke.dash.length >= 0 && s.stroke.dash.length <= kMaxDashComponents;
}

// ---- Path style

AIErr GetPathStyle(AIArtHandle handle, AIPathStyle* style, AIBoolean* hasAdvancedFill)
{
    KH_FAULT("AIPathStyle.GetPathStyle");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!style || !styled(art))
        return kBadParameterErr;
    *style = styleSource(art)->style;
    // The clip flag and the clip-mark bit are one flag.
    style->clip = (art->attr & kAttrClipMask) != 0;
    // hasAdvancedFill is an optional output and is answered false for every style.
    if (hasAdvancedFill)
        *hasAdvancedFill = false;
    return kNoErr;
}

AIErr SetPathStyle(AIArtHandle handle, const AIPathStyle* style)
{
    KH_FAULT("AIPathStyle.SetPathStyle");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // Everything is judged before the first store, so a refused style leaves the compound path and
    // its members untouched.
    if (!style || !styled(art) || !validStyle(*style))
        return kBadParameterErr;
    doc->setStyle(art, *style);
    // Members get the same style because GetPathStyle answers for a compound path from its first
    // path member; storing it on the compound alone would not show. The compound's own copy counts
    // when it has no path member.
    if (art->type == kCompoundPathArt)
        for (Art* c = art->firstChild; c; c = c->next)
            if (c->isPath())
                doc->setStyle(c, *style);
    // The clip flag goes to the attribute bit of the given art only, which is where GetPathStyle
    // reads it back; the members' bits stay as they were.
    doc->setAttr(art, style->clip ? art->attr | kAttrClipMask : art->attr & ~kAttrClipMask);
    return kNoErr;
}

AIErr GetCurrentPathStyle(AIPathStyle* style, AIBoolean* hasAdvancedFill)
{
    KH_FAULT("AIPathStyle.GetCurrentPathStyle");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    if (!style)
        return kBadParameterErr;
    *style = doc->currentStyle();
    // Clipping belongs to a piece of art, held in its attribute bit, so the current style reports
    // none.
    style->clip = false;
    if (hasAdvancedFill)
        *hasAdvancedFill = false;
    return kNoErr;
}

const AIPathStyleSuite kPathStyleSuite = {GetPathStyle, SetPathStyle, GetCurrentPathStyle};

// ---- Paint style

AIErr SetStrokeAlignment(AIArtHandle handle, ai::int32 alignment)
{
    KH_FAULT("AIPaintStyle.SetStrokeAlignment");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // The range test takes kAIStrokeAlignmentCenter as the lowest value and
    // kAIStrokeAlignmentOutside as the highest, so a new alignment must lie between them or move a
    // bound.
    if (!styled(art) || alignment < kAIStrokeAlignmentCenter || alignment > kAIStrokeAlignmentOutside)
        return kBadParameterErr;
    doc->setStrokeAlignment(art, alignment);
    // As in SetPathStyle, the path members take the value with the compound itself. Members of
    // other types are passed over.
    if (art->type == kCompoundPathArt)
        for (Art* c = art->firstChild; c; c = c->next)
            if (c->isPath())
                doc->setStrokeAlignment(c, alignment);
    return kNoErr;
}

const AIPaintStyleSuite kPaintStyleSuite = {SetStrokeAlignment};

// ---- Group

AIErr resolveGroup(AIArtHandle handle, Document*& doc, Art*& art)
{
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // A layer's own group can have type kGroupArt too, so the role is what keeps it out. A dead
    // handle has already answered kBadArtErr by then.
    return art->type == kGroupArt && art->role != ArtRole::LayerGroup ? kNoErr : kBadParameterErr;
}

AIErr GetGroupClipped(AIArtHandle handle, AIBoolean* clipped)
{
    KH_FAULT("AIGroup.GetGroupClipped");
    Document* doc;
    Art* art;
    if (AIErr e = resolveGroup(handle, doc, art))
        return e;
    if (!clipped)
        return kBadParameterErr;
    *clipped = art->clipped;
    return kNoErr;
}

AIErr SetGroupClipped(AIArtHandle handle, AIBoolean clipped)
{
    KH_FAULT("AIGroup.SetGroupClipped");
    Document* doc;
    Art* art;
    if (AIErr e = resolveGroup(handle, doc, art))
        return e;
    // Any nonzero AIBoolean is stored as true.
    doc->setClipped(art, clipped != 0);
    return kNoErr;
}

const AIGroupSuite kGroupSuite = {GetGroupClipped, SetGroupClipped};

// ---- Blend style

AIErr resolveBlended(AIArtHandle handle, Document*& doc, Art*& art)
{
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // Wider than resolveGroup by paths and compound paths; layer groups and the remaining types
    // answer kBadParameterErr.
    return (art->type == kGroupArt && art->role != ArtRole::LayerGroup) || styled(art) ? kNoErr : kBadParameterErr;
}

AIErr GetOpacity(AIArtHandle handle, AIReal* opacity)
{
    KH_FAULT("AIBlendStyle.GetOpacity");
    Document* doc;
    Art* art;
    if (AIErr e = resolveBlended(handle, doc, art))
        return e;
    if (!opacity)
        return kBadParameterErr;
    *opacity = art->opacity;
    return kNoErr;
}

AIErr SetOpacity(AIArtHandle handle, AIReal opacity)
{
    KH_FAULT("AIBlendStyle.SetOpacity");
    Document* doc;
    Art* art;
    if (AIErr e = resolveBlended(handle, doc, art))
        return e;
    // Written as a negated range so that NaN is refused: it fails both comparisons, whereas asking
    // for below 0 or above 1 would let it through. 0 and 1 themselves are accepted.
    if (!(opacity >= 0 && opacity <= 1))
        return kBadParameterErr;
    doc->setOpacity(art, opacity);
    return kNoErr;
}

const AIBlendStyleSuite kBlendStyleSuite = {GetOpacity, SetOpacity};

} // namespace

// The four accessors hand out the same static tables that are registered below, so direct callers
// and callers that acquire a suite run the same functions.
const AIPathStyleSuite* pathStyleSuite()
{
    return &kPathStyleSuite;
}
const AIPaintStyleSuite* paintStyleSuite()
{
    return &kPaintStyleSuite;
}
const AIGroupSuite* groupSuite()
{
    return &kGroupSuite;
}
const AIBlendStyleSuite* blendStyleSuite()
{
    return &kBlendStyleSuite;
}

KH_SUITE(kAIPathStyleSuite, (khost::SuiteVersions{1012, 1013, 1013, 1013}), &kPathStyleSuite);
KH_SUITE(kAIPaintStyleSuite, (khost::SuiteVersions{1008, 1009, 1010, 1010}), &kPaintStyleSuite);
KH_SUITE(kAIGroupSuite, (khost::SuiteVersions{1004, 1005, 1005, 1005}), &kGroupSuite);
KH_SUITE(kAIBlendStyleSuite, (khost::SuiteVersions{1004, 1005, 1005, 1005}), &kBlendStyleSuite);

} // namespace khost::doc
