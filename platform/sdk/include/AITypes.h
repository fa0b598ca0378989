// Basic host types shared by the plug-in and the headless host.
//
// The real host hands plug-ins plain C records and opaque handles; this header defines the
// ones Kelvara2 uses, with the layout our headless host serves. One compile definition,
// KV_HOST_GEN, names the host generation a translation unit is built for: it sets AIReal
// (single precision for CS6, double otherwise) and the few build differences.
#pragma once

#include <cstddef>
#include <cstdint>

#define KV_GEN_CS6 1
#define KV_GEN_CC 2
#define KV_GEN_CC2019 3
#define KV_GEN_CC2020 4

#ifndef KV_HOST_GEN
#error "KV_HOST_GEN must name the host generation (KV_GEN_CS6, KV_GEN_CC, KV_GEN_CC2019, KV_GEN_CC2020)"
#endif

namespace ai {
using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
} // namespace ai

typedef std::int32_t AIErr;
typedef AIErr ASErr;
typedef AIErr SPErr;
typedef unsigned char AIBoolean;
typedef AIBoolean ASBoolean;
typedef AIBoolean SPBoolean;

#if KV_HOST_GEN == KV_GEN_CS6
typedef float AIReal;
#else
typedef double AIReal;
#endif
typedef AIReal AIFloat;
typedef std::int32_t AIFixed;

// Four-character codes ('ABCD', first character in the most significant byte) are written as
// multi-character literals, as the host's own headers do; the build turns -Wmultichar off.
constexpr AIErr kNoErr = 0;
constexpr AIErr kCantHappenErr = 'CANT';
constexpr AIErr kBadParameterErr = 'PARM';
constexpr AIErr kOutOfMemoryErr = '!MEM';
constexpr AIErr kNotImplementedErr = 'UNIM';
constexpr AIErr kSuiteNotFoundErr = 'SUI?';
constexpr AIErr kNoDocumentErr = 'DOC?';
constexpr AIErr kBadArtErr = 'ART?';
constexpr AIErr kBadHandleErr = 'HND?';
constexpr AIErr kTooManySegmentsErr = 'SEGM';
constexpr AIErr kLockedLayerErr = 'NESS';
constexpr AIErr kLockedArtErr = 'ELIO';
constexpr AIErr kTagNotFoundErr = 'TGNF';
constexpr AIErr kStringTooShortErr = 'Shrt';
constexpr AIErr kPathfinderEmptyErr = '!out';
constexpr AIErr kNotANumberErr = 'NUM?';
constexpr AIErr kNoSuchKeyErr = 'KEY?';
constexpr AIErr kWrongTypeErr = 'TYP?';
constexpr AIErr kCanceledErr = 'STOP';
constexpr AIErr kFolderNotFoundErr = 'FNF ';
constexpr AIErr kUnhandledMsgErr = '!MSG';

struct AIRealPoint {
    AIReal h, v;
};
struct AIRealRect {
    AIReal left, top, right, bottom; // artwork coordinates, y up: top >= bottom
};
struct AIRealSize {
    AIReal width, height;
};
typedef AIRealSize AISize;
struct AIPoint {
    ai::int32 h, v; // view pixels (y down) or screen points
};
struct AIRect {
    ai::int32 left, top, right, bottom;
};
struct AIRealMatrix {
    AIReal a, b, c, d, tx, ty; // (h, v) -> (a*h + c*v + tx, b*h + d*v + ty)
};
struct AIRealBezier {
    AIRealPoint p0, p1, p2, p3;
};
struct AIPathSegment {
    AIRealPoint p, in, out;
    AIBoolean corner;
};
struct AIRGBColorRec {
    ai::uint16 red, green, blue;
};

// Opaque handles. The headless host hands out ids that it looks up on every call.
#define KV_OPAQUE(name) typedef struct _t_##name* name
KV_OPAQUE(SPPluginRef);
KV_OPAQUE(SPAccessRef);
KV_OPAQUE(AIArtHandle);
KV_OPAQUE(AILayerHandle);
KV_OPAQUE(AIDocumentHandle);
KV_OPAQUE(AIDocumentViewHandle);
KV_OPAQUE(AIToolHandle);
KV_OPAQUE(AIMenuItemHandle);
KV_OPAQUE(AIMenuGroup);
KV_OPAQUE(AINotifierHandle);
KV_OPAQUE(AIFilterHandle);
KV_OPAQUE(AILiveEffectHandle);
KV_OPAQUE(AILiveEffectParamContext);
KV_OPAQUE(AIPluginGroupHandle);
KV_OPAQUE(AIAnnotatorHandle);
KV_OPAQUE(AIAnnotatorDrawer);
KV_OPAQUE(AIPanelRef);
KV_OPAQUE(AIPanelFlyoutMenuRef);
KV_OPAQUE(AIResourceManagerHandle);
KV_OPAQUE(AIHitRef);
KV_OPAQUE(AIDictionaryRef);
KV_OPAQUE(AIActionParamTypeRef);
KV_OPAQUE(AIActionParamValueRef);
KV_OPAQUE(AIPatternHandle);
KV_OPAQUE(AIAppContextHandle);
KV_OPAQUE(AIUStr);
KV_OPAQUE(AIFilePathRef);
KV_OPAQUE(AINumberFormat);
KV_OPAQUE(AIDataFilter);
KV_OPAQUE(AIGradientHandle);
KV_OPAQUE(AICustomColorHandle);
#undef KV_OPAQUE

typedef AIArtHandle** AIArtHandleList; // an MdMemory handle of art handles
typedef void** AIMdMemoryHandle;

// Paint styles.
enum AIColorTag : ai::int16 {
    kGrayColor = 0,
    kFourColor = 1,
    kPattern = 2,
    kCustomColor = 3,
    kGradient = 4,
    kThreeColor = 5,
    kNoneColor = 6
};
struct AIGrayColorStyle {
    AIReal gray;
};
struct AIFourColorStyle {
    AIReal cyan, magenta, yellow, black;
};
struct AIThreeColorStyle {
    AIReal red, green, blue;
};
struct AICustomColorStyle {
    AICustomColorHandle color;
    AIReal tint;
};
struct AIPatternStyle {
    AIPatternHandle pattern;
};
struct AIGradientStyle {
    AIGradientHandle gradient;
};
union AIColorUnion {
    AIGrayColorStyle g;
    AIFourColorStyle f;
    AIThreeColorStyle rgb;
    AICustomColorStyle c;
    AIPatternStyle p;
    AIGradientStyle b;
};
struct AIColor {
    ai::int16 kind; // AIColorTag
    AIColorUnion c;
};
struct AIFillStyle {
    AIColor color;
    AIBoolean overprint;
};
constexpr int kMaxDashComponents = 6;
struct AIDashStyle {
    AIReal offset;
    ai::int16 length;
    AIReal array[kMaxDashComponents];
};
enum AILineCap : ai::int16 { kAIButtCap = 0, kAIRoundCap = 1, kAIProjectingCap = 2 };
enum AILineJoin : ai::int16 { kAIMiterJoin = 0, kAIRoundJoin = 1, kAIBevelJoin = 2 };
struct AIStrokeStyle {
    AIColor color;
    AIBoolean overprint;
    AIReal width;
    AIDashStyle dash;
    ai::int16 cap;  // AILineCap
    ai::int16 join; // AILineJoin
    AIReal miterLimit;
};
struct AIPathStyle {
    AIBoolean fillPaint;
    AIBoolean strokePaint;
    AIFillStyle fill;
    AIStrokeStyle stroke;
    AIBoolean clip;
    AIBoolean lockClip;
    AIBoolean evenodd;
    AIReal resolution;
};

// One hit-test answer, as tools read it: part 0 anchor, 1 out handle, 2 in handle, 3 segment;
// the segment index names the anchor (parts 0-2) or the segment's end anchor (part 3, where 0
// names the closing segment of a closed path).
struct AIToolHitData {
    AIBoolean hit;
    AIArtHandle object;
    ai::int16 part;
    ai::int16 segment;
    AIReal t;
    AIRealPoint point;
};
typedef AIToolHitData AIHitData;

// A file specification as the plug-ins suite answers it.
struct SPPlatformFileSpec {
    char path[1024];
};
