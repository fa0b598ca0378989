// The host suites Kelvara2 acquires at start-up: one global pointer per row of the suite tables.
//
// The kit's loader fills them from gBasicSuites and gImportSuites (defined in KelvaraSuites.cpp)
// before any handler of the plug-in runs, and releases them at shut-down. Suites the plug-in
// acquires but never calls (they are part of what the host must offer before we agree to load)
// are held as AIUnimplementedSuite pointers. The four optional suites (paint style, art
// converter, pathfinder, expand) may stay null; the kit looks for them again before every
// message, so callers test them each time they use them.
#pragma once

#include "AIArtSuites.h"
#include "AIMathSuites.h"
#include "AIRegistrationSuites.h"
#include "AIServiceSuites.h"
#include "AIUnimplementedSuite.h"
#include "Plugin.h"
#include "SPSuites.h"

#if __has_include("KitSuites.h")
#include "KitSuites.h"
#else
// The kit's own suites (its wrappers and PluginMain use them); we define them with the rest.
extern const SPAccessSuite* sSPAccess;
extern const SPPluginsSuite* sSPPlugins;
extern const SPBlocksSuite* sSPBlocks;
extern const AINotifierSuite* sAINotifier;
extern const AIAppContextSuite* sAIAppContext;
extern const AIUnicodeStringSuite* sAIUnicodeString;
extern const AIFilePathSuite* sAIFilePath;
extern const AIStringFormatUtilsSuite* sAIStringFormatUtils;
extern const AIRuntimeSuite* sAIRuntime;
#endif

// Basic suites (besides the kit's).
extern const AIUserSuite* sAIUser;
extern const AIFoldersSuite* sAIFolders;

// Required suites the plug-in calls.
extern const AIPluginSuite* sAIPlugin;
extern const AIRealMathSuite* sAIRealMath;
extern const AITransformArtSuite* sAITransformArt;
extern const AIDocumentViewSuite* sAIDocumentView;
extern const AIDocumentViewSuite* sAIDocumentView2;
extern const AITagSuite* sAITag;
extern const AIURLSuite* sAIURL;
extern const AICharacterEncodingSuite* sAICharacterEncoding;
extern const AIFilterSuite* sAIFilter;
extern const AILiveEffectSuite* sAILiveEffect;
extern const AIDictionarySuite* sAIDictionary;
extern const AIDictionarySuite* sAIDictionary2;
extern const AIPluginGroupSuite* sAIPluginGroup;
extern const AIActionManagerSuite* sAIActionManager;
extern const AIRandomSuite* sAIRandom;
extern const AIBlendStyleSuite* sAIBlendStyle;
extern const AIBlendStyleSuite* sAIBlendStyle2;
extern const AIArtSuite* sAIArt;
extern const AIPatternSuite* sAIPattern;
extern const AIDocumentSuite* sAIDocument;
extern const AIAnnotatorSuite* sAIAnnotator;
extern const AIAnnotatorDrawerSuite* sAIAnnotatorDrawer;
extern const AIMatchingArtSuite* sAIMatchingArt;
extern const AIMdMemorySuite* sAIMdMemory;
extern const AIMenuSuite* sAIMenu;
extern const AIPathSuite* sAIPath;
extern const AIPathStyleSuite* sAIPathStyle;
extern const AIPreferenceSuite* sAIPreference;
extern const AIToolSuite* sAITool;
extern const AIHitTestSuite* sAIHitTest;
extern const AIRealBezierSuite* sAIRealBezier;
extern const AILayerSuite* sAILayer;
extern const AIGroupSuite* sAIGroup;
extern const AIUndoSuite* sAIUndo;
extern const AIDataFilterSuite* sAIDataFilter; // called by the CS6 build's cursors only
extern const AIPanelSuite* sAIPanel;
extern const AIPanelFlyoutMenuSuite* sAIPanelFlyoutMenu;

// Required suites the plug-in never calls.
extern const AIUnimplementedSuite* sAIFixedMath;
extern const AIUnimplementedSuite* sAIPlaced;
extern const AIUnimplementedSuite* sAIRaster;
extern const AIUnimplementedSuite* sAIDocumentList;
extern const AIUnimplementedSuite* sAIArtStyle;
extern const AIUnimplementedSuite* sAIArtStyleParser;
extern const AIUnimplementedSuite* sAICustomColor;
extern const AIUnimplementedSuite* sAICommandManager;
extern const AIUnimplementedSuite* sAITimer;
extern const AIUnimplementedSuite* sAITextFrame;
extern const AIUnimplementedSuite* sAIFont;
#if KV_HOST_GEN >= KV_GEN_CC2019
extern const AIUnimplementedSuite* sAILimits;
extern const AIUnimplementedSuite* sAIAssertion;
#endif

// The text engine's suites, in the order of the import table: (pointer name, version). The
// pointer of ATE_SUITE(X, v) is sATEX and its suite name "ATE X Suite".
#define KV_ATE_SUITES(ATE_SUITE)              \
    ATE_SUITE(ApplicationPaint, 1)            \
    ATE_SUITE(CompFont, 1)                    \
    ATE_SUITE(CompFontClass, 1)               \
    ATE_SUITE(CompFontClassSet, 1)            \
    ATE_SUITE(CompFontComponent, 1)           \
    ATE_SUITE(CompFontSet, 1)                 \
    ATE_SUITE(GlyphRun, 1)                    \
    ATE_SUITE(GlyphRunsIterator, 1)           \
    ATE_SUITE(MojiKumi, 1)                    \
    ATE_SUITE(MojiKumiSet, 1)                 \
    ATE_SUITE(TextFrame, 101)                 \
    ATE_SUITE(TextFramesIterator, 1)          \
    ATE_SUITE(TextLine, 1)                    \
    ATE_SUITE(TextLinesIterator, 1)           \
    ATE_SUITE(TextResources, 1)               \
    ATE_SUITE(ApplicationTextResources, 1)    \
    ATE_SUITE(DocumentTextResources, 101)     \
    ATE_SUITE(VersionInfo, 1)                 \
    ATE_SUITE(ArrayApplicationPaintRef, 1)    \
    ATE_SUITE(ArrayReal, 1)                   \
    ATE_SUITE(ArrayBool, 1)                   \
    ATE_SUITE(ArrayInteger, 1)                \
    ATE_SUITE(ArrayLineCapType, 1)            \
    ATE_SUITE(ArrayFigureStyle, 1)            \
    ATE_SUITE(ArrayLineJoinType, 1)           \
    ATE_SUITE(ArrayWariChuJustification, 1)   \
    ATE_SUITE(ArrayStyleRunAlignment, 1)      \
    ATE_SUITE(ArrayAutoKernType, 1)           \
    ATE_SUITE(ArrayBaselineDirection, 1)      \
    ATE_SUITE(ArrayLanguage, 1)               \
    ATE_SUITE(ArrayFontCapsOption, 1)         \
    ATE_SUITE(ArrayFontBaselineOption, 1)     \
    ATE_SUITE(ArrayFontOpenTypePositionOption, 1) \
    ATE_SUITE(ArrayUnderlinePosition, 1)      \
    ATE_SUITE(ArrayStrikethroughPosition, 1)  \
    ATE_SUITE(ArrayParagraphJustification, 1) \
    ATE_SUITE(ArrayArrayReal, 1)              \
    ATE_SUITE(ArrayBurasagariType, 1)         \
    ATE_SUITE(ArrayPreferredKinsokuOrder, 1)  \
    ATE_SUITE(ArrayKinsokuRef, 1)             \
    ATE_SUITE(ArrayMojiKumiRef, 1)            \
    ATE_SUITE(ArrayMojiKumiSetRef, 1)         \
    ATE_SUITE(ArrayTabStopsRef, 1)            \
    ATE_SUITE(ArrayLeadingType, 1)            \
    ATE_SUITE(ArrayFontRef, 1)                \
    ATE_SUITE(ArrayGlyphID, 1)                \
    ATE_SUITE(ArrayRealPoint, 1)              \
    ATE_SUITE(ArrayRealMatrix, 1)             \
    ATE_SUITE(ArrayParagraphDirection, 1)     \
    ATE_SUITE(ArrayJustificationMethod, 1)    \
    ATE_SUITE(ArrayKashidaWidth, 1)           \
    ATE_SUITE(ArrayKashidas, 1)               \
    ATE_SUITE(ArrayDirOverride, 1)            \
    ATE_SUITE(ArrayDigitSet, 1)               \
    ATE_SUITE(ArrayDiacVPos, 1)               \
    ATE_SUITE(CharFeatures, 101)              \
    ATE_SUITE(CharInspector, 101)             \
    ATE_SUITE(CharStyle, 1)                   \
    ATE_SUITE(CharStyles, 1)                  \
    ATE_SUITE(CharStylesIterator, 1)          \
    ATE_SUITE(Find, 101)                      \
    ATE_SUITE(Font, 1)                        \
    ATE_SUITE(Glyph, 1)                       \
    ATE_SUITE(Glyphs, 1)                      \
    ATE_SUITE(GlyphsIterator, 1)              \
    ATE_SUITE(Kinsoku, 1)                     \
    ATE_SUITE(KinsokuSet, 1)                  \
    ATE_SUITE(ParaFeatures, 101)              \
    ATE_SUITE(Paragraph, 1)                   \
    ATE_SUITE(ParagraphsIterator, 1)          \
    ATE_SUITE(ParaInspector, 101)             \
    ATE_SUITE(ParaStyle, 1)                   \
    ATE_SUITE(ParaStyles, 1)                  \
    ATE_SUITE(ParaStylesIterator, 1)          \
    ATE_SUITE(Spell, 101)                     \
    ATE_SUITE(Stories, 1)                     \
    ATE_SUITE(Story, 1)                       \
    ATE_SUITE(TabStop, 1)                     \
    ATE_SUITE(TabStops, 1)                    \
    ATE_SUITE(TabStopsIterator, 1)            \
    ATE_SUITE(TextRange, 1)                   \
    ATE_SUITE(TextRanges, 1)                  \
    ATE_SUITE(TextRangesIterator, 1)          \
    ATE_SUITE(TextRunsIterator, 1)            \
    ATE_SUITE(WordsIterator, 1)               \
    ATE_SUITE(ArrayLine, 1)                   \
    ATE_SUITE(ArrayComposerEngine, 1)

#define KV_DECLARE_ATE_SUITE(name, version) extern const AIUnimplementedSuite* sATE##name;
KV_ATE_SUITES(KV_DECLARE_ATE_SUITE)
#undef KV_DECLARE_ATE_SUITE

// Optional suites: null while the host does not offer them.
extern const AIPaintStyleSuite* sAIPaintStyle;
extern const AIArtConverterSuite* sAIArtConverter;
extern const AIPathfinderSuite* sAIPathfinder;
extern const AIExpandSuite* sAIExpand;

// The CC build's second chance for two suites whose newer versions an older CC host may lack:
// when the file path or tool suite could not be had at the version asked, the rows are asked
// again at these versions.
constexpr ai::int32 kFilePathSuiteFallbackVersion = 1004;
constexpr ai::int32 kToolSuiteFallbackVersion = 1018;
