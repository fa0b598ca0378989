// "AI Document Suite", "AI Document View Suite" and "AI Layer Suite".
#include "AIArtSuites.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

namespace khost::doc {
namespace {

// Page tiling: the imageable area is the paper inset by this much on each side.
constexpr double kImageableInset = 18;

// ---- Document

AIErr GetDocument(AIDocumentHandle* document)
{
    KH_FAULT("AIDocument.GetDocument");
    Document* doc;
    // The document is checked before the pointer: with no document open, the caller gets that
    // error even if its pointer is null too. doc has no value until needDocument succeeds.
    if (AIErr e = needDocument(doc))
        return e;
    if (!document)
        return kBadParameterErr;
    *document = doc->handle();
    return kNoErr;
}

AIErr GetDocumentRulerUnits(ai::int16* units)
{
    KH_FAULT("AIDocument.GetDocumentRulerUnits");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    if (!units)
        return kBadParameterErr;
    *units = doc->rulerUnits();
    return kNoErr;
}

AIErr RedrawDocument()
{
    KH_FAULT("AIDocument.RedrawDocument");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    // Nothing is drawn; the call only raises the count that redrawCount() is there to report.
    ++doc->redraws;
    return kNoErr;
}

// The entries fill the struct by position, so they have to stay in the order in which the suite
// declares its members.
const AIDocumentSuite kDocumentSuite = {GetDocument, GetDocumentRulerUnits, RedrawDocument};

// ---- Document view

// The document and its view 0 (a null view is the current one).
AIErr resolveView(AIDocumentViewHandle view, Document*& doc)
{
    // Sets doc and then checks the handle, so callers report a missing document first, a foreign
    // view second and a null output pointer last.
    if (AIErr e = needDocument(doc))
        return e;
    if (view && view != doc->viewHandle())
        return kBadHandleErr;
    return kNoErr;
}

AIErr GetNthDocumentView(ai::int32 n, AIDocumentViewHandle* view)
{
    KH_FAULT("AIDocumentView.GetNthDocumentView");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    // There is a single view, number 0; each other index, negative ones included, is a bad
    // parameter.
    if (!view || n != 0)
        return kBadParameterErr;
    *view = doc->viewHandle();
    return kNoErr;
}

AIErr ArtworkPointToViewPoint(AIDocumentViewHandle view, const AIRealPoint* artwork, AIPoint* viewPt)
{
    KH_FAULT("AIDocumentView.ArtworkPointToViewPoint");
    Document* doc;
    if (AIErr e = resolveView(view, doc))
        return e;
    if (!artwork || !viewPt)
        return kBadParameterErr;
    *viewPt = doc->artworkToView(*artwork);
    return kNoErr;
}

AIErr GetDocumentViewBounds(AIDocumentViewHandle view, AIRealRect* bounds)
{
    KH_FAULT("AIDocumentView.GetDocumentViewBounds");
    Document* doc;
    if (AIErr e = resolveView(view, doc))
        return e;
    if (!bounds)
        return kBadParameterErr;
    *bounds = doc->viewBounds();
    return kNoErr;
}

AIErr GetShowGuides(AIDocumentViewHandle view, AIBoolean* show)
{
    KH_FAULT("AIDocumentView.GetShowGuides");
    Document* doc;
    if (AIErr e = resolveView(view, doc))
        return e;
    if (!show)
        return kBadParameterErr;
    *show = doc->view().showGuides;
    return kNoErr;
}

AIErr SetShowGuides(AIDocumentViewHandle view, AIBoolean show)
{
    KH_FAULT("AIDocumentView.SetShowGuides");
    Document* doc;
    if (AIErr e = resolveView(view, doc))
        return e;
    // Written straight into the view with no journal record, so undo does not bring the old
    // setting back. A non-zero value is stored as true.
    doc->view().showGuides = show != 0;
    return kNoErr;
}

AIErr GetDocumentViewStyle(AIDocumentViewHandle view, ai::int16* style)
{
    KH_FAULT("AIDocumentView.GetDocumentViewStyle");
    Document* doc;
    if (AIErr e = resolveView(view, doc))
        return e;
    if (!style)
        return kBadParameterErr;
    *style = doc->view().style;
    return kNoErr;
}

AIErr SetDocumentViewStyle(AIDocumentViewHandle view, ai::int16 style)
{
    KH_FAULT("AIDocumentView.SetDocumentViewStyle");
    Document* doc;
    if (AIErr e = resolveView(view, doc))
        return e;
    // Rejects a style with a bit outside the two flags. Either flag, both or neither pass, and a
    // refused style leaves the view as it was.
    if (style & ~(kVsArtwork | kVsPreview))
        return kBadParameterErr;
    doc->view().style = style;
    return kNoErr;
}

AIErr GetPageTiling(AIPageTiling* tiling)
{
    KH_FAULT("AIDocumentView.GetPageTiling");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    if (!tiling)
        return kBadParameterErr;
    // Describes one page that covers the whole artboard. Height is top - bottom because y grows
    // upward, and the imageable corner therefore lies below the paper's. For an artboard with left
    // 0, top 792, right 612 and bottom 0, the imageable size is 576 by 756 and its corner (18,
    // 774).
    const AIRealRect& a = doc->artboard();
    const AIReal width = a.right - a.left, height = a.top - a.bottom;
    tiling->pages = {1, 1};
    tiling->page = a;
    tiling->paperSize = {width, height};
    tiling->paperCorner = {a.left, a.top};
    tiling->imageableSize = {AIReal(width - 2 * kImageableInset), AIReal(height - 2 * kImageableInset)};
    tiling->imageableCorner = {AIReal(a.left + kImageableInset), AIReal(a.top - kImageableInset)};
    return kNoErr;
}

const AIDocumentViewSuite kDocumentViewSuite = {
    GetNthDocumentView, ArtworkPointToViewPoint, GetDocumentViewBounds, GetShowGuides,
    SetShowGuides,      GetDocumentViewStyle,    SetDocumentViewStyle,  GetPageTiling,
};

// ---- Layer

AIErr GetCurrentLayer(AILayerHandle* layer)
{
    KH_FAULT("AILayer.GetCurrentLayer");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    if (!layer)
        return kBadParameterErr;
    *layer = Document::handleOf(doc->currentLayer());
    return kNoErr;
}

const AILayerSuite kLayerSuite = {GetCurrentLayer};

} // namespace

// Gives host code the same static table that is registered below, so both routes run the same
// functions. It lives as long as the program and is not the caller's to free.
const AIDocumentSuite* documentSuite()
{
    return &kDocumentSuite;
}
const AIDocumentViewSuite* documentViewSuite()
{
    return &kDocumentViewSuite;
}
const AILayerSuite* layerSuite()
{
    return &kLayerSuite;
}

// One table serves the whole set of versions listed, so a change to its entries reaches each of
// them.
KH_SUITE(kAIDocumentSuite, (khost::SuiteVersions{1013, 1014, 1014, 1014}), &kDocumentSuite);
KH_SUITE(kAIDocumentViewSuite, (khost::SuiteVersions{1011, 1012, 1014, 1014}), &kDocumentViewSuite);
KH_SUITE(kAILayerSuite, (khost::SuiteVersions{1012, 1013, 1013, 1013}), &kLayerSuite);

} // namespace khost::doc
