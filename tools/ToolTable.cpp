// The tool table and the registration of the tools (see the header).
#include "tools/ToolTable.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "tools/BevelCornerCtrlr.h"
#include "tools/CircularSegsCtrlr.h"
#include "tools/FixDirLineCtrlr.h"
#include "tools/EditSegmentCtrlr.h"
#include "tools/EllipseSegCtrlr.h"
#include "tools/OvalizeSegCtrlr.h"
#include "tools/AbsResizeSegCtrlr.h"
#include "tools/AbsRotateSegCtrlr.h"
#include "tools/DuplicateSegCtrlr.h"
#include "tools/RoundCornerCtrlr.h"
#include "tools/RoughenSegmentCtrlr.h"
#include "tools/SerialArcCtrlr.h"
#include "tools/SerialCurveCtrlr.h"
#include "tools/SerialLineCtrlr.h"
#include "tools/SimpleToolCtrlrs.h"
#include "tools/SymmSegCtrlr.h"

#include "IAIUnicodeString.h"

#include <string>

// Holds the tables that describe the tools and turns a tool index into what a caller needs: title,
// icons, help topic, panel, parameter record or controller object. kToolsets maps each toolset's
// lists onto a run of indexes, while the help and panel tables and both switches are keyed by the
// index itself, so all of them must keep the same numbering. addTool registers the tools from
// kToolsets and fills g->toolHandles, which toolIndexOfHandle searches to get from a host handle
// back to an index. The globals block must exist before addTool or CreateToolCtrlr runs, as both
// use g directly.
const char* const toolTitle1[] = {
    "Kelvara2: Segment Edit tool",
    "Kelvara2: Symmetric Edit tool",
    "Kelvara2: Numeric Edit tool",
    "Kelvara2: Arc Edit tool",
    "Kelvara2: Horizontal Straightener tool",
    "Kelvara2: Convert-to-Arc tool",
    "Kelvara2: Parallelogram Ovalization tool",
    "Kelvara2: Semi Ovalization tool",
    "Kelvara2: Stretch tool",
    "",
};
// The position in the list fixes the tool index: the fourth title here is index 10 + 3 = 13.
// Moving a title therefore also means moving its icons, help topic, panel entry and switch cases.
const char* const toolTitle2[] = {
    "Kelvara2: Round Fillet tool",
    "Kelvara2: Reverse Round Fillet tool",
    "Kelvara2: Oval Fillet tool",
    "Kelvara2: Reverse Oval Fillet tool",
    "Kelvara2: Chamfer tool",
    "Kelvara2: L-Chamfer tool",
    "Kelvara2: Intersection tool",
    "",
};
const char* const toolTitle3[] = {
    "Kelvara2: Multi-Line tool",
    "Kelvara2: Multi-Arc tool",
    "Kelvara2: Multi-Curve tool",
    "Kelvara2: Unlock tool",
    "",
};
const char* const toolTitle4[] = {
    "Kelvara2: Segment Duplication tool",
    "Kelvara2: Parallelization tool",
    "Kelvara2: Segment Insertion tool",
    "Kelvara2: Segment Angling tool",
    "Kelvara2: Segment Resizing tool",
    "Kelvara2: Path Insertion tool",
    "Kelvara2: Path Angling tool",
    "Kelvara2: Path Resizing tool",
    "",
};

// Matched to the titles by position, not by id: the third id, 16081, belongs to the Numeric Edit
// tool.
const ai::int32 toolIconResID1[] = {16064, 16080, 16081, 16063, 16066, 16051, 16052, 16060, 16065};
const ai::int32 toolIconResID2[] = {16054, 16075, 16050, 16076, 16058, 16056, 16055};
const ai::int32 toolIconResID3[] = {16059, 16057, 16068, 16074};
const ai::int32 toolIconResID4[] = {16061, 16062, 16082, 16072, 16073, 16071, 16069, 16070};

// Derives each dark id from the light one, so 16064 becomes 17064. The dark lists must keep the
// order of the light ones, since addTool reads both with the same subscript.
#define KV_DARK(id) ((id) + kDarkIconIdOffset)
const ai::int32 toolDarkIconResID1[] = {KV_DARK(16064), KV_DARK(16080), KV_DARK(16081), KV_DARK(16063), KV_DARK(16066),
                                        KV_DARK(16051), KV_DARK(16052), KV_DARK(16060), KV_DARK(16065)};
const ai::int32 toolDarkIconResID2[] = {KV_DARK(16054), KV_DARK(16075), KV_DARK(16050), KV_DARK(16076),
                                        KV_DARK(16058), KV_DARK(16056), KV_DARK(16055)};
const ai::int32 toolDarkIconResID3[] = {KV_DARK(16059), KV_DARK(16057), KV_DARK(16068), KV_DARK(16074)};
const ai::int32 toolDarkIconResID4[] = {KV_DARK(16061), KV_DARK(16062), KV_DARK(16082), KV_DARK(16072),
                                        KV_DARK(16073), KV_DARK(16071), KV_DARK(16069), KV_DARK(16070)};
#undef KV_DARK

// The topics run on across the gaps: index 8 has topic 12 and index 10 has 13. The distance
// between index and topic thus shrinks after each gap, which is why a table is used and not a
// fixed offset.
const ai::int16 toolHelpIndex[kToolIndexCount] = {
    4,  5,  6,  7,  8,  9,  10, 11, 12, -1, // toolset 1, gap 9
    13, 14, 15, 16, 17, 18, 19, -1,         // toolset 2, gap 17
    20, 21, 22, 23, -1,                     // toolset 3, gap 22
    24, 25, 26, 27, 28, 29, 30, 31,         // toolset 4
};

// The last two values are the first tool index and the number of tools. The second set starts at
// 10 and has 7 tools, so it covers 10 to 16 and leaves 17 as a gap. The number must equal the
// length of both icon lists and of the title list without its empty end, because addTool reads all
// three up to it.
const ToolsetSpec kToolsets[kToolsetCount] = {
    {toolTitle1, toolIconResID1, toolDarkIconResID1, 0, 9},
    {toolTitle2, toolIconResID2, toolDarkIconResID2, 10, 7},
    {toolTitle3, toolIconResID3, toolDarkIconResID3, 18, 4},
    {toolTitle4, toolIconResID4, toolDarkIconResID4, 23, 8},
};

namespace {

// Shared by five tools without parameters: indexes 16, 21, 24, 25 and 28.
constexpr char kSimpleView[] = "Kelvara2_SimpleViewController";
constexpr char kSimpleNib[] = "SimpleViewController_US";
// Shared by indexes 4 to 6, the other three tools without parameters.
constexpr char kIzeView[] = "Kelvara2_IzeSegViewController";
constexpr char kIzeNib[] = "IzeSegViewController_US";

// By tool index; the gaps have no controller.
constexpr ToolPanelSpec kToolPanels[kToolIndexCount] = {
    {"EditSeg2Ctrlr", "Kelvara2_EditSegViewController", "EditSegViewController_US"},
    {"SymmSegCtrlr", "Kelvara2_SymmSegViewController", "SymmSegViewController_US"},
    {"FixDirLineCtrlr", "Kelvara2_FixDirLineViewController", "FixDirLineViewController_US"},
    {"CircularSegsCtrlr", "Kelvara2_CircularSegsViewController", "CircularSegsViewController_US"},
    {"LinerizeHSegCtrlr", kIzeView, kIzeNib},
    {"OvalizeSeg1Ctrlr", kIzeView, kIzeNib},
    {"OvalizeSeg2Ctrlr", kIzeView, kIzeNib},
    {"EllipseSegCtrlr", "Kelvara2_EllipseSegViewController", "EllipseSegViewController_US"},
    {"RoughenSegCtrlr", "Kelvara2_RoughenSegViewController", "RoughenSegViewController_US"},
    {nullptr, nullptr, nullptr},
    {"RoundCornerCtrlr", "RoundCornerViewController", "RoundCornerViewController_US"},
    {"RoundCornerCtrlr", "RoundCornerViewController", "RoundCornerViewController_US"},
    {"RectCornerCtrlr", "Kelvara2_RectCornerViewController", "RectCornerViewController_US"},
    {"RectCornerCtrlr", "Kelvara2_RectCornerViewController", "RectCornerViewController_US"},
    {"BevelCornerCtrlr", "Kelvara2_BevelCornerViewController", "BevelCornerViewController_US"},
    {"RectCornerCtrlr", "Kelvara2_RectCornerViewController", "RectCornerViewController_US"},
    {"ReduceSegsCtrlr", kSimpleView, kSimpleNib},
    {nullptr, nullptr, nullptr},
    {"SerialLineCtrlr", "Kelvara2_SerialLineViewController", "SerialLineViewController_US"},
    {"SerialArcCtrlr", "Kelvara2_SerialArcViewController", "SerialArcViewController_US"},
    {"SerialCurveCtrlr", "Kelvara2_SerialCurveViewController", "SerialCurveViewController_US"},
    {"UnlockEachCtrlr", kSimpleView, kSimpleNib},
    {nullptr, nullptr, nullptr},
    {"DuplicateSegCtrlr", "Kelvara2_DuplicateSegViewController", "DuplicateSegViewController_US"},
    {"ParallelSegsCtrlr", kSimpleView, kSimpleNib},
    {"InsertSegCtrlr", kSimpleView, kSimpleNib},
    {"AbsRotateSegCtrlr", "Kelvara2_AbsRotateSegViewController", "AbsRotateSegViewController_US"},
    {"AbsResizeSegCtrlr", "Kelvara2_AbsResizeSegViewController", "AbsResizeSegViewController_US"},
    {"InsertPathCtrlr", kSimpleView, kSimpleNib},
    {"AbsRotateSegCtrlr", "Kelvara2_AbsRotateSegViewController", "AbsRotateSegViewController_US"},
    {"AbsResizeSegCtrlr", "Kelvara2_AbsResizeSegViewController", "AbsResizeSegViewController_US"},
};

// Looks a tool up by its host name; answers the host's code.
AIErr toolNumber(const std::string& name, ai::int16* number)
{
    return sAITool->GetToolNumberFromName(name.c_str(), number);
}

} // namespace

// A null controller name is what marks a gap, so kToolPanels alone decides which indexes are
// tools. The range tests come first and keep the table from being read outside its bounds, for
// instance with the -1 that toolIndexOfHandle can answer.
bool isToolIndex(ai::int16 toolIndex)
{
    return toolIndex >= 0 && toolIndex < kToolIndexCount && kToolPanels[toolIndex].controller != nullptr;
}

// Finds the toolset whose run holds the index and reads the title at the distance from its start:
// index 19 falls in the third set, 19 - 18 = 1, the Multi-Arc tool. Index 9 lies past the first
// run and before the second, so it gets null.
const char* toolTitle(ai::int16 toolIndex)
{
    for (const ToolsetSpec& set : kToolsets)
        if (toolIndex >= set.firstIndex && toolIndex < set.firstIndex + set.count)
            return set.titles[toolIndex - set.firstIndex];
    return nullptr;
}

ai::int16 toolIndexOfHandle(AIToolHandle tool)
{
    // addTool never writes the gap slots of toolHandles, so a null handle is turned away here
    // rather than compared with them.
    if (!g || !tool)
        return kNoToolIndex;
    for (ai::int16 i = 0; i < kToolIndexCount; ++i)
        if (g->toolHandles[i] == tool)
            return i;
    return kNoToolIndex;
}

const ToolPanelSpec* toolPanelSpec(ai::int16 toolIndex)
{
    return isToolIndex(toolIndex) ? &kToolPanels[toolIndex] : nullptr;
}

// The record comes back untyped; the caller must cast it to the type that CreateToolCtrlr passes
// to the controller of the same index. The two switches have to change together.
void* toolParamRecord(ai::int16 toolIndex)
{
    if (!g)
        return nullptr;
    switch (toolIndex) {
    case 0: return &g->editSegParams;
    case 1: return &g->symmSegParams;
    case 2: return &g->fixDirLineParams;
    case 3: return &g->circularSegsParams;
    case 7: return &g->ellipseSegParams;
    case 8: return &g->roughenSegParams;
    case 10: return &g->roundCornerParams;
    // Tools that share a controller class still have separate records, so changing the options of
    // 11 leaves those of 10 alone.
    case 11: return &g->revRoundCornerParams;
    case 12: return &g->ovalCornerParams;
    case 13: return &g->revOvalCornerParams;
    case 14: return &g->bevelCornerParams;
    case 15: return &g->rectCornerParams;
    case 18: return &g->serialLineParams;
    case 19: return &g->serialArcParams;
    case 20: return &g->serialCurveParams;
    case 23: return &g->duplicateSegParams;
    case 26: return &g->absRotateSegParams;
    case 27: return &g->absResizeSegParams;
    case 29: return &g->absRotatePathsParams;
    case 30: return &g->absResizePathsParams;
    default: return nullptr; // the tools without parameters, and the gaps
    }
}

// Adds the tools in index order, which the anchors depend on: a tool can only be placed beside one
// that the host already knows. Index 10, for example, joins the group of index 0 but opens a new
// toolset, and index 11 then joins both that group and the toolset of index 10.
AIErr addTool(SPInterfaceMessage* message)
{
    // The anchors are kept as host names and looked up again for each later tool. This is why a
    // title has to be unique among the tools.
    std::string groupAnchor, toolsetAnchor;
    for (const ToolsetSpec& set : kToolsets) {
        for (int k = 0; k < set.count; ++k) {
            const auto index = static_cast<ai::int16>(set.firstIndex + k);
            // The host's tool records take the platform encoding.
            std::string name = ai::UnicodeString(set.titles[k]).as_Platform();

            // Zeroed first, so that fields not set below reach the host as zero. The title and
            // tooltip pointers refer to name, which has to stay alive until AddTool returns.
            AIAddToolData data{};
            data.title = name.c_str();
            data.tooltip = name.c_str();
            data.helpID = kToolHelpID;
            data.normalIconResID = set.lightIcons[k];
            data.darkIconResID = set.darkIcons[k];
#if KV_HOST_GEN >= KV_GEN_CC2019
            data.iconType = kToolIconType;
#endif
            if (index == 0) {
                // The first tool of all starts the group and the first toolset.
                data.sameGroupAs = kNoTool;
                // Without a toolset to join, the host opens a new one with this tool.
                data.sameToolsetAs = kNoTool;
            } else {
                if (AIErr err = toolNumber(groupAnchor, &data.sameGroupAs))
                    return err;
                // The first tool of a later toolset (10, 18 or 23) stays in the common group but
                // starts its own toolset.
                if (k == 0)
                    data.sameToolsetAs = kNoTool;
                else if (AIErr err = toolNumber(toolsetAnchor, &data.sameToolsetAs))
                    return err;
            }
            // The handle goes into the slot of the tool index, not of a running count, so the
            // slots at 9, 17 and 22 are passed over.
            if (AIErr err = sAITool->AddTool(message->d.self, name.c_str(), &data, kToolWantsToTrackCursorOption,
                                             &g->toolHandles[index]))
                return err;
            // Anchors are set only after AddTool has succeeded, since the lookup by name needs a
            // registered tool.
            if (index == 0)
                groupAnchor = name;
            if (k == 0)
                toolsetAnchor = name;
        }
    }
    return kNoErr;
}

// Makes a new controller on each call and keeps no pointer to it, so it belongs to the caller.
// Tools with parameters are given the address of their record in the globals block, not a copy.
ToolCtrlr* KelvaraPlugin::CreateToolCtrlr(ai::int16 toolIndex)
{
    // Until a tool's controller class exists its index makes no controller, like the gaps.
    switch (toolIndex) {
    case 0:
        return new EditSeg2Ctrlr(&g->editSegParams);
    case 1:
        return new SymmSegCtrlr(&g->symmSegParams);
    case 2:
        return new FixDirLineCtrlr(&g->fixDirLineParams);
    case 3:
        return new CircularSegsCtrlr(&g->circularSegsParams);
    case 4:
        return new LinerizeHSegCtrlr();
    case 5:
        return new OvalizeSeg1Ctrlr();
    case 6:
        return new OvalizeSeg2Ctrlr();
    case 7:
        return new EllipseSegCtrlr(&g->ellipseSegParams);
    case 8:
        return new RoughenSegCtrlr(&g->roughenSegParams);
    case 10:
        return new RoundCornerCtrlr(&g->roundCornerParams);
    case 11:
        return new RoundCornerCtrlr(&g->revRoundCornerParams);
    // Indexes 12, 13 and 15 run the same class; the constructor is told them apart only by the
    // record it receives.
    case 12:
        return new RectCornerCtrlr(&g->ovalCornerParams);
    case 13:
        return new RectCornerCtrlr(&g->revOvalCornerParams);
    case 14:
        return new BevelCornerCtrlr(&g->bevelCornerParams);
    case 15:
        return new RectCornerCtrlr(&g->rectCornerParams);
    case 16:
        return new ReduceSegsCtrlr();
    case 18:
        return new SerialLineCtrlr(&g->serialLineParams);
    case 19:
        return new SerialArcCtrlr(&g->serialArcParams);
    case 20:
        return new SerialCurveCtrlr(&g->serialCurveParams);
    case 21:
        return new UnlockEachCtrlr();
    case 23:
        return new DuplicateSegCtrlr(&g->duplicateSegParams);
    case 24:
        return new ParallelSegsCtrlr();
    case 25:
        return new InsertSegCtrlr();
    case 26:
        return new AbsRotateSegCtrlr(&g->absRotateSegParams);
    case 27:
        return new AbsResizeSegCtrlr(&g->absResizeSegParams);
    case 28:
        return new InsertPathCtrlr();
    // The same class as index 26 with a record of its own, so the angle set for paths does not
    // disturb the one for segments. Index 30 relates to 27 in the same way.
    case 29:
        return new AbsRotateSegCtrlr(&g->absRotatePathsParams);
    case 30:
        return new AbsResizeSegCtrlr(&g->absResizePathsParams);
    default:
        return nullptr;
    }
}
