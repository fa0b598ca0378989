// The suite pointers and the two tables the kit's loader reads at start-up.
//
// Versions are those of the host generation this unit is built for. The CC numbers are the
// reference: CS6 asks one version lower for every "AI" suite of the import table and two lower
// for the tool suite; "SP" and text-engine suites are the same everywhere; CC 2019 and 2020 ask
// newer versions of a few suites and require two more.
#include "core/KelvaraSuites.h"

// Defines the storage for the host's function tables and tells the plug-in kit's loader which
// table, at which version, goes into which pointer. Each table row joins a suite name, a version
// worked out at compile time from KV_HOST_GEN, and the address of one of the pointers below. The
// pointers start null and are usable only after the loader has walked the rows. A single list
// macro from the header produces both the text-engine pointers and their rows, so those two cannot
// drift apart. This first pointer has no row in either table, so it has to be set by other means.
SPBasicSuite* sSPBasic = nullptr;

// Of these nine kit pointers, access, plug-ins, notifier, app context and file path are filled
// from gBasicSuites. Blocks, Unicode string, string format and runtime have their rows in
// gImportSuites.
const SPAccessSuite* sSPAccess = nullptr;
const SPPluginsSuite* sSPPlugins = nullptr;
const SPBlocksSuite* sSPBlocks = nullptr;
const AINotifierSuite* sAINotifier = nullptr;
const AIAppContextSuite* sAIAppContext = nullptr;
const AIUnicodeStringSuite* sAIUnicodeString = nullptr;
const AIFilePathSuite* sAIFilePath = nullptr;
const AIStringFormatUtilsSuite* sAIStringFormatUtils = nullptr;
const AIRuntimeSuite* sAIRuntime = nullptr;

// Both are filled from gBasicSuites, unlike the plug-in's other pointers below, which have their
// rows in gImportSuites.
const AIUserSuite* sAIUser = nullptr;
const AIFoldersSuite* sAIFolders = nullptr;

const AIPluginSuite* sAIPlugin = nullptr;
const AIRealMathSuite* sAIRealMath = nullptr;
// Two rows of gImportSuites fill this one pointer, both at the same version, so a version change
// has to be made in both.
const AITransformArtSuite* sAITransformArt = nullptr;
const AIDocumentViewSuite* sAIDocumentView = nullptr;
// Document view, dictionary and blend style each have a second pointer with a row of its own. Both
// rows of a pair ask for the same name and version; keep them equal when one changes.
const AIDocumentViewSuite* sAIDocumentView2 = nullptr;
const AITagSuite* sAITag = nullptr;
const AIURLSuite* sAIURL = nullptr;
const AICharacterEncodingSuite* sAICharacterEncoding = nullptr;
const AIFilterSuite* sAIFilter = nullptr;
const AILiveEffectSuite* sAILiveEffect = nullptr;
const AIDictionarySuite* sAIDictionary = nullptr;
const AIDictionarySuite* sAIDictionary2 = nullptr;
const AIPluginGroupSuite* sAIPluginGroup = nullptr;
const AIActionManagerSuite* sAIActionManager = nullptr;
const AIRandomSuite* sAIRandom = nullptr;
const AIBlendStyleSuite* sAIBlendStyle = nullptr;
const AIBlendStyleSuite* sAIBlendStyle2 = nullptr;
const AIArtSuite* sAIArt = nullptr;
const AIPatternSuite* sAIPattern = nullptr;
const AIDocumentSuite* sAIDocument = nullptr;
const AIAnnotatorSuite* sAIAnnotator = nullptr;
const AIAnnotatorDrawerSuite* sAIAnnotatorDrawer = nullptr;
const AIMatchingArtSuite* sAIMatchingArt = nullptr;
const AIMdMemorySuite* sAIMdMemory = nullptr;
const AIMenuSuite* sAIMenu = nullptr;
const AIPathSuite* sAIPath = nullptr;
const AIPathStyleSuite* sAIPathStyle = nullptr;
const AIPreferenceSuite* sAIPreference = nullptr;
const AIToolSuite* sAITool = nullptr;
const AIHitTestSuite* sAIHitTest = nullptr;
const AIRealBezierSuite* sAIRealBezier = nullptr;
const AILayerSuite* sAILayer = nullptr;
const AIGroupSuite* sAIGroup = nullptr;
const AIUndoSuite* sAIUndo = nullptr;
// The row for this suite stands outside any generation test, so every build requires it, even
// those that do not call it.
const AIDataFilterSuite* sAIDataFilter = nullptr;
const AIPanelSuite* sAIPanel = nullptr;
const AIPanelFlyoutMenuSuite* sAIPanelFlyoutMenu = nullptr;

// To start calling one of these suites, give its pointer the real suite type here and in the
// header. The row can stay as it is, because slot accepts any suite type.
const AIUnimplementedSuite* sAIFixedMath = nullptr;
const AIUnimplementedSuite* sAIPlaced = nullptr;
const AIUnimplementedSuite* sAIRaster = nullptr;
const AIUnimplementedSuite* sAIDocumentList = nullptr;
const AIUnimplementedSuite* sAIArtStyle = nullptr;
const AIUnimplementedSuite* sAIArtStyleParser = nullptr;
const AIUnimplementedSuite* sAICustomColor = nullptr;
const AIUnimplementedSuite* sAICommandManager = nullptr;
const AIUnimplementedSuite* sAITimer = nullptr;
const AIUnimplementedSuite* sAITextFrame = nullptr;
const AIUnimplementedSuite* sAIFont = nullptr;
#if KV_HOST_GEN >= KV_GEN_CC2019
// The same generation test guards the declarations in the header, the two rows of the import table
// and the extra 2 in kRequiredRows. All four must change together.
const AIUnimplementedSuite* sAILimits = nullptr;
const AIUnimplementedSuite* sAIAssertion = nullptr;
#endif

// The version is ignored here and used only by KV_ATE_ROW. The semicolon belongs to the macro,
// which is why the list is expanded without one.
#define KV_DEFINE_ATE_SUITE(name, version) const AIUnimplementedSuite* sATE##name = nullptr;
KV_ATE_SUITES(KV_DEFINE_ATE_SUITE)
#undef KV_DEFINE_ATE_SUITE

const AIPaintStyleSuite* sAIPaintStyle = nullptr;
// Filled, like the paint style pointer, from the rows after the separator in gImportSuites.
const AIArtConverterSuite* sAIArtConverter = nullptr;
const AIPathfinderSuite* sAIPathfinder = nullptr;
const AIExpandSuite* sAIExpand = nullptr;

namespace {

// Version of an "AI" suite of the import table, given its CC version.
constexpr ai::int32 aiv(ai::int32 cc)
{
    // For example, aiv(1005) gives 1004 in a CS6 build and 1005 in all the others. A suite whose
    // version also moves in CC 2019 or 2020, or drops by more than one for CS6, needs genv
    // instead.
    return KV_HOST_GEN == KV_GEN_CS6 ? cc - 1 : cc;
}

// Version of a suite that each generation asks differently.
constexpr ai::int32 genv(ai::int32 cs6, ai::int32 cc, ai::int32 cc2019, ai::int32 cc2020)
{
#if KV_HOST_GEN == KV_GEN_CS6
    (void)cc, (void)cc2019, (void)cc2020;
    // The casts to void only keep the compiler quiet about the unused parameters. With the tool
    // suite's genv(1012, 1014, 1018, 1019), this branch gives 1012.
    return cs6;
#elif KV_HOST_GEN == KV_GEN_CC
    (void)cs6, (void)cc2019, (void)cc2020;
    return cc;
#elif KV_HOST_GEN == KV_GEN_CC2019
    (void)cs6, (void)cc, (void)cc2020;
    return cc2019;
#else
    (void)cs6, (void)cc, (void)cc2019;
    // Any generation not named above also lands here and asks for the CC 2020 versions.
    return cc2020;
#endif
}

// Turns the address of a typed pointer into the untyped one a row holds. The cast drops the suite
// type, so nothing checks that a row's name matches its pointer; a mismatch would compile and call
// through the wrong function table.
template <typename Suite>
const void** slot(const Suite** pointer)
{
    return reinterpret_cast<const void**>(pointer);
}

} // namespace

// Seven rows and an end row with a null name. No assertion counts this table, so a row lost here
// goes unnoticed at compile time.
ImportSuite gBasicSuites[] = {
    {kSPAccessSuite, 3, slot(&sSPAccess)},
    {kSPPluginsSuite, 4, slot(&sSPPlugins)},
    {kAINotifierSuite, genv(1003, 1004, 1004, 1004), slot(&sAINotifier)},
    {kAIContextSuite, genv(1006, 1007, 1009, 1010), slot(&sAIAppContext)},
    {kAIUserSuite, genv(1010, 1012, 1016, 1017), slot(&sAIUser)},
    {kAIFoldersSuite, genv(1004, 1005, 1005, 1005), slot(&sAIFolders)},
    {kAIFilePathSuite, genv(1003, 1005, 1006, 1006), slot(&sAIFilePath)},
    {nullptr, 0, nullptr},
};

// The row (TextFrame, 101) becomes "ATE TextFrame Suite" at version 101, stored in sATETextFrame.
// That is a different suite from "AI Text Frame Suite", which has its own row and pointer. The
// trailing comma lets the expansion sit directly between other rows.
#define KV_ATE_ROW(name, version) {"ATE " #name " Suite", version, slot(&sATE##name)},

// Position carries meaning: rows above the separator are required, rows below it optional. The
// separator and the end row both have a null name, and only the version field tells them apart.
ImportSuite gImportSuites[] = {
    {kAIPluginSuite, aiv(1005), slot(&sAIPlugin)},
    {"AI Fixed Math Suite", aiv(1004), slot(&sAIFixedMath)},
    {kAIRealMathSuite, aiv(1003), slot(&sAIRealMath)},
    {kAITransformArtSuite, aiv(1003), slot(&sAITransformArt)},
    {"AI Placed Suite", aiv(1008), slot(&sAIPlaced)},
    {"AI Raster Suite", aiv(1010), slot(&sAIRaster)},
    {"AI Document List Suite", aiv(1008), slot(&sAIDocumentList)},
    {kAIDocumentViewSuite, genv(1011, 1012, 1014, 1014), slot(&sAIDocumentView)},
    {kAITagSuite, aiv(1004), slot(&sAITag)},
    {kAIURLSuite, aiv(1003), slot(&sAIURL)},
    {kAICharacterEncodingSuite, aiv(1005), slot(&sAICharacterEncoding)},
    {kAIFilterSuite, aiv(1004), slot(&sAIFilter)},
    {kAILiveEffectSuite, aiv(1006), slot(&sAILiveEffect)},
    {"AI Art Style Suite", aiv(1007), slot(&sAIArtStyle)},
    {"AI Art Style Parser Suite", aiv(1008), slot(&sAIArtStyleParser)},
    {kAIDictionarySuite, aiv(1008), slot(&sAIDictionary)},
    {kAIPluginGroupSuite, aiv(1006), slot(&sAIPluginGroup)},
    {kAIActionManagerSuite, aiv(1005), slot(&sAIActionManager)},
    {"AI Custom Color Suite", aiv(1008), slot(&sAICustomColor)},
    {kAIRandomSuite, aiv(1005), slot(&sAIRandom)},
    {kAIBlendStyleSuite, aiv(1005), slot(&sAIBlendStyle)},
    {kAIArtSuite, genv(1016, 1017, 1020, 1020), slot(&sAIArt)},
    {kAIPatternSuite, aiv(1010), slot(&sAIPattern)},
    {kAIDocumentSuite, aiv(1014), slot(&sAIDocument)},
    {kAIDocumentViewSuite, genv(1011, 1012, 1014, 1014), slot(&sAIDocumentView2)},
    {kAIAnnotatorSuite, aiv(1006), slot(&sAIAnnotator)},
    {kAIAnnotatorDrawerSuite, aiv(1005), slot(&sAIAnnotatorDrawer)},
    {kAIMatchingArtSuite, aiv(1007), slot(&sAIMatchingArt)},
    {kAIMdMemorySuite, aiv(1003), slot(&sAIMdMemory)},
    {kAIMenuSuite, aiv(1011), slot(&sAIMenu)},
    {"AI Command Manager Suite", aiv(1005), slot(&sAICommandManager)},
    {kAIDictionarySuite, aiv(1008), slot(&sAIDictionary2)},
    {kAIPathSuite, aiv(1011), slot(&sAIPath)},
    {kAIPathStyleSuite, aiv(1013), slot(&sAIPathStyle)},
    {kAIBlendStyleSuite, aiv(1005), slot(&sAIBlendStyle2)},
    {kAIPreferenceSuite, aiv(1006), slot(&sAIPreference)},
    {kAIToolSuite, genv(1012, 1014, 1018, 1019), slot(&sAITool)},
    {kAIHitTestSuite, aiv(1006), slot(&sAIHitTest)},
    {kAIRealBezierSuite, aiv(1004), slot(&sAIRealBezier)},
    {kAITransformArtSuite, aiv(1003), slot(&sAITransformArt)},
    {kAILayerSuite, aiv(1013), slot(&sAILayer)},
    {kAIGroupSuite, aiv(1005), slot(&sAIGroup)},
    {"AI Timer Suite", aiv(1005), slot(&sAITimer)},
    {kAIRuntimeSuite, aiv(1012), slot(&sAIRuntime)},
    {kAIUndoSuite, aiv(1007), slot(&sAIUndo)},
    {kAIUnicodeStringSuite, aiv(1008), slot(&sAIUnicodeString)},
    {kSPBlocksSuite, 2, slot(&sSPBlocks)},
    {"AI Text Frame Suite", aiv(1004), slot(&sAITextFrame)},
    {"AI Font Suite", aiv(1006), slot(&sAIFont)},
    {kAIDataFilterSuite, aiv(1008), slot(&sAIDataFilter)},
    {kAIStringFormatUtilsSuite, aiv(1003), slot(&sAIStringFormatUtils)},
    {kAIPanelSuite, genv(1001, 1002, 1004, 1004), slot(&sAIPanel)},
    {kAIPanelFlyoutMenuSuite, aiv(1002), slot(&sAIPanelFlyoutMenu)},
    KV_ATE_SUITES(KV_ATE_ROW)
#if KV_HOST_GEN >= KV_GEN_CC2019
    {kAILimitsSuite, 1001, slot(&sAILimits)},
    {kAIAssertionSuite, 1001, slot(&sAIAssertion)},
#endif
    {nullptr, kOptionalSuitesSeparator, nullptr},
    {kAIPaintStyleSuite, genv(1008, 1009, 1010, 1010), slot(&sAIPaintStyle)},
    {kAIArtConverterSuite, aiv(1003), slot(&sAIArtConverter)},
    {kAIPathfinderSuite, aiv(1006), slot(&sAIPathfinder)},
    {kAIExpandSuite, aiv(1004), slot(&sAIExpand)},
    {nullptr, 0, nullptr},
};

#undef KV_ATE_ROW

// 53 host suites and 87 text-engine suites in every build, two more in CC 2019 and 2020; then
// the separator, the four optional rows and the end row.
constexpr std::size_t kRequiredRows = 53 + 87 + (KV_HOST_GEN >= KV_GEN_CC2019 ? 2 : 0);
// CS6 and CC need 53 + 87 + 1 + 4 + 1 = 146 rows, CC 2019 and 2020 need 148. Only the number of
// rows is checked, not their names, versions or pointers. A new required row means raising 53 or
// 87, a new optional one raising the 4.
static_assert(sizeof(gImportSuites) / sizeof(gImportSuites[0]) == kRequiredRows + 1 + 4 + 1,
              "the import table must hold every required row once");
