// Document and art suites: document, document view, layer, art, matching art, hit test, path,
// path style, paint style, group, blend style, tag, undo, transform art, expand, pathfinder,
// art converter, pattern.
#pragma once

#include "AITypes.h"

// Declares the host's document and art services as structs of function pointers, with a name
// string for each struct. A plug-in works through handles: it gets art from a layer, a match or a
// new object, then passes the handle to the path, style, group or transform calls. Apart from
// ValidArt, the functions return an AIErr and write their results through pointer parameters.
// Member order is the binary layout agreed with the host, so inserting, moving or removing a
// pointer makes later members call the wrong function.
#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentViewSuite "AI Document View Suite"
#define kAILayerSuite "AI Layer Suite"
#define kAIArtSuite "AI Art Suite"
#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIHitTestSuite "AI Hit Test Suite"
#define kAIPathSuite "AI Path Suite"
#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPaintStyleSuite "AI Paint Style Suite"
#define kAIGroupSuite "AI Group Suite"
#define kAIBlendStyleSuite "AI Blend Style Suite"
#define kAITagSuite "AI Tag Suite"
#define kAIUndoSuite "AI Undo Suite"
#define kAITransformArtSuite "AI Transform Art Suite"
#define kAIExpandSuite "AI Expand Suite"
#define kAIPathfinderSuite "AI Pathfinder Suite"
#define kAIArtConverterSuite "AI Art Converter Suite"
#define kAIPatternSuite "AI Pattern Suite"

// Ruler units.
enum AIDocumentRulerUnitValue : ai::int16 {
    kPointsUnits = 0,
    kInchesUnits = 1,
    kCentimetersUnits = 2,
    kMillimetersUnits = 3,
    kPicasUnits = 4,
    kPixelsUnits = 5
};

struct AIDocumentSuite {
    AIErr (*GetDocument)(AIDocumentHandle* document);
    // Writes a plain ai::int16 to be compared with AIDocumentRulerUnitValue; 2, for example, means
    // centimeters.
    AIErr (*GetDocumentRulerUnits)(ai::int16* units);
    AIErr (*RedrawDocument)();
};

struct AIPageTiling {
    // Counts stored as reals: a tiling of 2 pages across and 3 down is (2, 3).
    AIRealPoint pages; // pages across, down
    AIRealRect page;
    AIRealSize paperSize;
    AIRealPoint paperCorner;
    AIRealSize imageableSize;
    AIRealPoint imageableCorner;
};

// The styles are separate bits, so test them with a mask; the view suite passes them as a plain
// ai::int16.
enum AIDocumentViewStyle : ai::int16 { kVsArtwork = 0x1, kVsPreview = 0x2 };

struct AIDocumentViewSuite {
    AIErr (*GetNthDocumentView)(ai::int32 n, AIDocumentViewHandle* view);
    // The mapping depends on the view, so convert again for another view. The result is an
    // AIPoint, the type the annotator drawer takes.
    AIErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* artwork, AIPoint* viewPt);
    AIErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds);
    AIErr (*GetShowGuides)(AIDocumentViewHandle view, AIBoolean* show);
    AIErr (*SetShowGuides)(AIDocumentViewHandle view, AIBoolean show);
    AIErr (*GetDocumentViewStyle)(AIDocumentViewHandle view, ai::int16* style);
    AIErr (*SetDocumentViewStyle)(AIDocumentViewHandle view, ai::int16 style);
    AIErr (*GetPageTiling)(AIPageTiling* tiling);
};

struct AILayerSuite {
    AIErr (*GetCurrentLayer)(AILayerHandle* layer);
};

// Art types.
enum AIArtType : ai::int16 {
    // These numbers cross the host interface as raw ai::int16 values, so the gaps at 4, 6 and 11
    // must stay; renumbering would change what a type test matches.
    kUnknownArt = 0,
    kGroupArt = 1,
    kPathArt = 2,
    kCompoundPathArt = 3,
    kTextPathArt = 5,
    kPlacedArt = 7,
    kMysteryPathArt = 8,
    kRasterArt = 9,
    kPluginArt = 10,
    kTextFrameArt = 12,
    kAnyArt = -1
};

// Paint orders.
enum AIPaintOrder : ai::int16 {
    // The first four values are relative to the prep art: 1 and 2 make the art its sibling, 3 and
    // 4 make it a child at the top or bottom of that group.
    kPlaceAbove = 1,
    kPlaceBelow = 2,
    kPlaceInsideOnTop = 3,
    kPlaceInsideOnBottom = 4,
    kPlaceAboveAll = 5
};

// User attributes.
enum AIArtUserAttr : ai::int32 {
    // Bits for the whichAttr and attr pairs below. whichAttr names the bits that matter and attr
    // gives their values: to select art and unlock it in one call, pass whichAttr 0x1 | 0x2 = 0x3
    // and attr 0x1.
    kArtSelected = 0x1,
    kArtLocked = 0x2,
    kArtHidden = 0x4,
    kArtFullySelected = 0x8,
    kArtIsClipMask = 0x1000
};

struct AIArtSuite {
    // type and paintOrder are both ai::int16, so the compiler accepts them in the wrong order.
    AIErr (*NewArt)(ai::int16 type, ai::int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
    // The handle must not be used after this call. When disposing during a walk, fetch the sibling
    // first.
    AIErr (*DisposeArt)(AIArtHandle art);
    AIErr (*ReorderArt)(AIArtHandle art, ai::int16 paintOrder, AIArtHandle prep);
    AIErr (*DuplicateArt)(AIArtHandle art, ai::int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
    AIErr (*GetArtType)(AIArtHandle art, ai::int16* type);
    AIErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
    // Walk a tree by taking the first child, then following GetArtSibling until it gives null.
    // Reordering a piece changes its sibling link, so read the next handle before moving the
    // current one.
    AIErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
    AIErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
    AIErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
    AIErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
    AIErr (*IsArtLayerGroup)(AIArtHandle art, AIBoolean* isLayerGroup);
    // Returns the answer itself, not an AIErr: nonzero means valid, the reverse of an error check.
    AIBoolean (*ValidArt)(AIArtHandle art, AIBoolean searchAllLayerLists);
    AIErr (*GetArtUserAttr)(AIArtHandle art, ai::int32 whichAttr, ai::int32* attr);
    AIErr (*SetArtUserAttr)(AIArtHandle art, ai::int32 whichAttr, ai::int32 attr);
    AIErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
    // Measures the art as if the matrix were applied; the art itself is not transformed.
    AIErr (*GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix* transform, ai::int32 flags,
                                   AIRealRect* bounds);
};

struct AIMatchingArtSpec {
    // Uses AIArtType values, with kAnyArt (-1) matching regardless of type. The attribute pair
    // works as a mask: whichAttr 0x3 with attr 0x1 finds art that is selected and not locked.
    ai::int16 type; // -1 any
    ai::int32 whichAttr;
    ai::int32 attr;
};

struct AIMatchingArtSuite {
    // The result is a memory handle to an array, read as (*matches)[i] for i below count. The
    // caller owns it and releases it with MdMemoryDisposeHandle.
    AIErr (*GetSelectedArt)(AIArtHandle*** matches, ai::int32* count);
    // Several specs act as alternatives: art that fits one of them is included.
    AIErr (*GetMatchingArt)(const AIMatchingArtSpec* specs, ai::int16 numSpecs, AIArtHandle*** matches,
                            ai::int32* count);
    AIErr (*DeselectAll)();
};

// Hit-test requests and parts.
enum AIHitRequest : ai::int32 {
    // These are codes, not bits to combine: 3 is guides, not a union of 1 and 2.
    kAllHitRequest = 0,
    kGuidesHitRequest = 3,
    kAllNoFillHitRequest = 4, // anchors only
    kNoGuidesRequest = 7,     // locked art only
    kAllNoGuidesHitRequest = 8
};
enum AIHitPart : ai::int16 {
    // Zero is a real part, the anchor, so a zero test cannot stand for "nothing hit".
    kAnchorPart = 0,
    kOutPart = 1,
    kInPart = 2,
    kSegmentPart = 3,
    kFillPart = 4,
    kGuideCrossPart = 6
};

struct AIHitTestSuite {
    // The first of two steps: this yields a hit reference, which GetHitData then turns into a
    // readable record.
    AIErr (*HitTest)(AIArtHandle art, const AIRealPoint* point, ai::int32 request, AIHitRef* hit);
    AIErr (*GetHitData)(AIHitRef hit, AIToolHitData* data);
};

// Segment selection states.
enum AIPathSegmentSelectionState : ai::int16 {
    // Codes, not flags: both handles selected is 4, not 2 | 3.
    kSegmentNotSelected = 0,
    kSegmentPointSelected = 1,
    kSegmentInSelected = 2,
    kSegmentOutSelected = 3,
    kSegmentInAndOutSelected = 4
};
// Fits ai::int16, whose top is 32767, with little to spare: 32000 + 1000 wraps if stored back in
// that type, so check sums as a wider integer first.
constexpr ai::int16 kMaxPathSegments = 32000;

struct AIPathSuite {
    AIErr (*GetPathSegmentCount)(AIArtHandle path, ai::int16* count);
    AIErr (*SetPathSegmentCount)(AIArtHandle path, ai::int16 count);
    // start is zero-based and segments needs room for count entries. The last two of five segments
    // are start 3, count 2.
    AIErr (*GetPathSegments)(AIArtHandle path, ai::int16 start, ai::int16 count, AIPathSegment* segments);
    AIErr (*SetPathSegments)(AIArtHandle path, ai::int16 start, ai::int16 count, const AIPathSegment* segments);
    // Later segments move up: inserting 3 at index 2 of a five-segment path moves the old segment
    // 2 to index 5 and makes the count 8.
    AIErr (*InsertPathSegments)(AIArtHandle path, ai::int16 at, ai::int16 count, const AIPathSegment* segments);
    // Later indices drop by count, so separate deletions are simplest from the highest index down.
    AIErr (*DeletePathSegments)(AIArtHandle path, ai::int16 at, ai::int16 count);
    AIErr (*ReversePathSegments)(AIArtHandle path);
    AIErr (*GetPathClosed)(AIArtHandle path, AIBoolean* closed);
    AIErr (*SetPathClosed)(AIArtHandle path, AIBoolean closed);
    AIErr (*GetPathSegmentSelected)(AIArtHandle path, ai::int16 index, ai::int16* state);
    AIErr (*SetPathSegmentSelected)(AIArtHandle path, ai::int16 index, ai::int16 state);
    // index names a curve, not a point. Four segments give three curves on an open path and four
    // on a closed one, where the last curve returns to segment 0.
    AIErr (*GetPathBezier)(AIArtHandle path, ai::int16 index, AIRealBezier* bezier);
    AIErr (*GetPathLength)(AIArtHandle path, AIReal* length, AIReal flatness);
    AIErr (*GetPathArea)(AIArtHandle path, AIReal* area);
    AIErr (*SetPathGuide)(AIArtHandle path, AIBoolean isGuide);
    AIErr (*GetPathGuide)(AIArtHandle path, AIBoolean* isGuide);
};

struct AIPathStyleSuite {
    AIErr (*GetPathStyle)(AIArtHandle art, AIPathStyle* style, AIBoolean* hasAdvancedFill);
    // Takes a complete style, so to change one property read the style with GetPathStyle, edit
    // that record and write it back.
    AIErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle* style);
    AIErr (*GetCurrentPathStyle)(AIPathStyle* style, AIBoolean* hasAdvancedFill);
};

enum AIStrokeAlignmentType : ai::int32 {
    kAIStrokeAlignmentCenter = 0,
    kAIStrokeAlignmentInside = 1,
    kAIStrokeAlignmentOutside = 2
};

struct AIPaintStyleSuite {
    AIErr (*SetStrokeAlignment)(AIArtHandle art, ai::int32 alignment);
};

struct AIGroupSuite {
    AIErr (*GetGroupClipped)(AIArtHandle group, AIBoolean* clipped);
    // Clipping needs two settings: this flag on the group and kArtIsClipMask on the child that
    // supplies the outline.
    AIErr (*SetGroupClipped)(AIArtHandle group, AIBoolean clipped);
};

struct AIBlendStyleSuite {
    // Opacity runs from 0 to 1, so 50 percent is 0.5.
    AIErr (*GetOpacity)(AIArtHandle art, AIReal* opacity);
    AIErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
};

constexpr std::size_t kMaxTagValueBytes = 256;

struct AITagSuite {
    AIErr (*SetTag)(AIArtHandle art, const char* name, const char* type, const void* value);
    // No capacity is passed, so the buffer must have kMaxTagValueBytes whatever length is
    // expected; text then has 255 characters plus its terminator.
    AIErr (*GetTag)(AIArtHandle art, const char* name, const char* type, void* value); // char[256]
};

struct AIUndoSuite {
    AIErr (*UndoChanges)();
};

enum AITransformArtOptions : ai::int32 {
    // Bits to add together: objects with both kinds of pattern is 1 + 4 + 8 = 13.
    kTransformObjects = 1,
    kTransformFillGradients = 2,
    kTransformFillPatterns = 4,
    kTransformStrokePatterns = 8
};

struct AITransformArtSuite {
    // lineScale is given apart from the matrix, so the caller must work out a factor that suits
    // it; a uniform doubling would use 2.
    AIErr (*TransformArt)(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, ai::int32 flags);
};

constexpr ai::int32 kExpandStroke = 4;

struct AIExpandSuite {
    AIErr (*Expand)(AIArtHandle art, ai::int32 flags, ai::int32 steps);
};

struct AIPathfinderData {
    // The fields have no initializers, so a plain local starts with indeterminate values;
    // initialize with {} before setting the ones needed.
    AIReal precision;
    AIBoolean removeRedundantPoints;
    ai::int32 flags;
    AIReal mixRate;
    AIBoolean convertCustomColors;
    AIReal trapThickness, trapHeight, trapWidth, trapTint, trapMaxTint;
    AIBoolean trapTintReduced, trapReverse, trapConvert, trapReversed;
    // Points to an array of count handles; the two fields must be set together.
    AIArtHandle* art;
    ai::int32 count;
};

// A forward declaration is enough for the pointers below; code that builds the record needs
// AIMessages.h.
struct AIFilterMessage;

struct AIPathfinderSuite {
    AIErr (*DoCropEffect)(AIPathfinderData* data, AIFilterMessage* message);
    AIErr (*DoUniteEffect)(AIPathfinderData* data, AIFilterMessage* message);
    AIErr (*DoFrontMinusBackEffect)(AIPathfinderData* data, AIFilterMessage* message);
};

struct AIArtConverterSuite {
    // Takes the address of the handle, which lets the call replace it; carry on with the value
    // left there, not an earlier copy.
    AIErr (*ConvertToPaths)(AIArtHandle* art);
    AIErr (*ConvertToPathsWithFlags)(AIArtHandle* art, ai::int32 flags);
};

struct AIPatternSuite {
    AIErr (*NewPattern)(AIPatternHandle* pattern);
    AIErr (*SetPatternArt)(AIPatternHandle pattern, AIArtHandle art);
    AIErr (*EnterPatternEditMode)(AIPatternHandle pattern);
    // Check inMode before using the pattern or edit group.
    AIErr (*GetPatternEditMode)(AIBoolean* inMode, AIPatternHandle* pattern, AIArtHandle* editGroup);
};
