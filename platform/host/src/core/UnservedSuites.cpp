// Suites the plug-in acquires but never calls, served so that start-up finds them.
//
// The real host offers these (fixed math, placed and raster art, document list, art styles,
// custom colours, commands, timers, text frames, fonts, the text engine's 87 suites, limits and
// assertions). The plug-in only holds pointers to them, so each is a table of slots that all
// answer 'UNIM' and log which suite and slot were called: a call means a suite needs serving
// properly first. Versions: CC numbers; CS6 one lower for the "AI" suites; the text engine's the
// same everywhere. "AI Limits Suite" and "AI Assertion Suite" only in CC 2019 and CC 2020, whose
// builds require them. Each is a placeholder (SuiteRegistry.h): a real table of the same name and
// version, once written, is served instead. "AI Data Filter Suite" is one such: the CS6 build
// reads its cursor images through it, and until that table is written CS6 gets this one too, so
// that its start-up finds every required suite.
#include "AIUnimplementedSuite.h"
#include "HostServices.h"
#include "SuiteRegistry.h"

#include <array>
#include <utility>

namespace khost {

namespace {

struct Unserved {
    const char* name;
    SuiteVersions versions;
};

constexpr Unserved kUnserved[] = {
    {"AI Fixed Math Suite", {1003, 1004, 1004, 1004}},
    {"AI Placed Suite", {1007, 1008, 1008, 1008}},
    {"AI Raster Suite", {1009, 1010, 1010, 1010}},
    {"AI Document List Suite", {1007, 1008, 1008, 1008}},
    {"AI Art Style Suite", {1006, 1007, 1007, 1007}},
    {"AI Art Style Parser Suite", {1007, 1008, 1008, 1008}},
    {"AI Custom Color Suite", {1007, 1008, 1008, 1008}},
    {"AI Command Manager Suite", {1004, 1005, 1005, 1005}},
    {"AI Timer Suite", {1004, 1005, 1005, 1005}},
    {"AI Text Frame Suite", {1003, 1004, 1004, 1004}},
    {"AI Font Suite", {1005, 1006, 1006, 1006}},
    {"AI Data Filter Suite", {1007, 1008, 1008, 1008}},
    {"AI Limits Suite", {0, 0, 1001, 1001}},
    {"AI Assertion Suite", {0, 0, 1001, 1001}},
    {"ATE ApplicationPaint Suite", {1, 1, 1, 1}},
    {"ATE CompFont Suite", {1, 1, 1, 1}},
    {"ATE CompFontClass Suite", {1, 1, 1, 1}},
    {"ATE CompFontClassSet Suite", {1, 1, 1, 1}},
    {"ATE CompFontComponent Suite", {1, 1, 1, 1}},
    {"ATE CompFontSet Suite", {1, 1, 1, 1}},
    {"ATE GlyphRun Suite", {1, 1, 1, 1}},
    {"ATE GlyphRunsIterator Suite", {1, 1, 1, 1}},
    {"ATE MojiKumi Suite", {1, 1, 1, 1}},
    {"ATE MojiKumiSet Suite", {1, 1, 1, 1}},
    {"ATE TextFrame Suite", {101, 101, 101, 101}},
    {"ATE TextFramesIterator Suite", {1, 1, 1, 1}},
    {"ATE TextLine Suite", {1, 1, 1, 1}},
    {"ATE TextLinesIterator Suite", {1, 1, 1, 1}},
    {"ATE TextResources Suite", {1, 1, 1, 1}},
    {"ATE ApplicationTextResources Suite", {1, 1, 1, 1}},
    {"ATE DocumentTextResources Suite", {101, 101, 101, 101}},
    {"ATE VersionInfo Suite", {1, 1, 1, 1}},
    {"ATE ArrayApplicationPaintRef Suite", {1, 1, 1, 1}},
    {"ATE ArrayReal Suite", {1, 1, 1, 1}},
    {"ATE ArrayBool Suite", {1, 1, 1, 1}},
    {"ATE ArrayInteger Suite", {1, 1, 1, 1}},
    {"ATE ArrayLineCapType Suite", {1, 1, 1, 1}},
    {"ATE ArrayFigureStyle Suite", {1, 1, 1, 1}},
    {"ATE ArrayLineJoinType Suite", {1, 1, 1, 1}},
    {"ATE ArrayWariChuJustification Suite", {1, 1, 1, 1}},
    {"ATE ArrayStyleRunAlignment Suite", {1, 1, 1, 1}},
    {"ATE ArrayAutoKernType Suite", {1, 1, 1, 1}},
    {"ATE ArrayBaselineDirection Suite", {1, 1, 1, 1}},
    {"ATE ArrayLanguage Suite", {1, 1, 1, 1}},
    {"ATE ArrayFontCapsOption Suite", {1, 1, 1, 1}},
    {"ATE ArrayFontBaselineOption Suite", {1, 1, 1, 1}},
    {"ATE ArrayFontOpenTypePositionOption Suite", {1, 1, 1, 1}},
    {"ATE ArrayUnderlinePosition Suite", {1, 1, 1, 1}},
    {"ATE ArrayStrikethroughPosition Suite", {1, 1, 1, 1}},
    {"ATE ArrayParagraphJustification Suite", {1, 1, 1, 1}},
    {"ATE ArrayArrayReal Suite", {1, 1, 1, 1}},
    {"ATE ArrayBurasagariType Suite", {1, 1, 1, 1}},
    {"ATE ArrayPreferredKinsokuOrder Suite", {1, 1, 1, 1}},
    {"ATE ArrayKinsokuRef Suite", {1, 1, 1, 1}},
    {"ATE ArrayMojiKumiRef Suite", {1, 1, 1, 1}},
    {"ATE ArrayMojiKumiSetRef Suite", {1, 1, 1, 1}},
    {"ATE ArrayTabStopsRef Suite", {1, 1, 1, 1}},
    {"ATE ArrayLeadingType Suite", {1, 1, 1, 1}},
    {"ATE ArrayFontRef Suite", {1, 1, 1, 1}},
    {"ATE ArrayGlyphID Suite", {1, 1, 1, 1}},
    {"ATE ArrayRealPoint Suite", {1, 1, 1, 1}},
    {"ATE ArrayRealMatrix Suite", {1, 1, 1, 1}},
    {"ATE ArrayParagraphDirection Suite", {1, 1, 1, 1}},
    {"ATE ArrayJustificationMethod Suite", {1, 1, 1, 1}},
    {"ATE ArrayKashidaWidth Suite", {1, 1, 1, 1}},
    {"ATE ArrayKashidas Suite", {1, 1, 1, 1}},
    {"ATE ArrayDirOverride Suite", {1, 1, 1, 1}},
    {"ATE ArrayDigitSet Suite", {1, 1, 1, 1}},
    {"ATE ArrayDiacVPos Suite", {1, 1, 1, 1}},
    {"ATE CharFeatures Suite", {101, 101, 101, 101}},
    {"ATE CharInspector Suite", {101, 101, 101, 101}},
    {"ATE CharStyle Suite", {1, 1, 1, 1}},
    {"ATE CharStyles Suite", {1, 1, 1, 1}},
    {"ATE CharStylesIterator Suite", {1, 1, 1, 1}},
    {"ATE Find Suite", {101, 101, 101, 101}},
    {"ATE Font Suite", {1, 1, 1, 1}},
    {"ATE Glyph Suite", {1, 1, 1, 1}},
    {"ATE Glyphs Suite", {1, 1, 1, 1}},
    {"ATE GlyphsIterator Suite", {1, 1, 1, 1}},
    {"ATE Kinsoku Suite", {1, 1, 1, 1}},
    {"ATE KinsokuSet Suite", {1, 1, 1, 1}},
    {"ATE ParaFeatures Suite", {101, 101, 101, 101}},
    {"ATE Paragraph Suite", {1, 1, 1, 1}},
    {"ATE ParagraphsIterator Suite", {1, 1, 1, 1}},
    {"ATE ParaInspector Suite", {101, 101, 101, 101}},
    {"ATE ParaStyle Suite", {1, 1, 1, 1}},
    {"ATE ParaStyles Suite", {1, 1, 1, 1}},
    {"ATE ParaStylesIterator Suite", {1, 1, 1, 1}},
    {"ATE Spell Suite", {101, 101, 101, 101}},
    {"ATE Stories Suite", {1, 1, 1, 1}},
    {"ATE Story Suite", {1, 1, 1, 1}},
    {"ATE TabStop Suite", {1, 1, 1, 1}},
    {"ATE TabStops Suite", {1, 1, 1, 1}},
    {"ATE TabStopsIterator Suite", {1, 1, 1, 1}},
    {"ATE TextRange Suite", {1, 1, 1, 1}},
    {"ATE TextRanges Suite", {1, 1, 1, 1}},
    {"ATE TextRangesIterator Suite", {1, 1, 1, 1}},
    {"ATE TextRunsIterator Suite", {1, 1, 1, 1}},
    {"ATE WordsIterator Suite", {1, 1, 1, 1}},
    {"ATE ArrayLine Suite", {1, 1, 1, 1}},
    {"ATE ArrayComposerEngine Suite", {1, 1, 1, 1}},
};

constexpr std::size_t kUnservedCount = sizeof kUnserved / sizeof kUnserved[0];

template <std::size_t Suite, std::size_t Slot>
AIErr unservedSlot()
{
    logError(std::string(kUnserved[Suite].name) + ": slot " + std::to_string(Slot) + " was called, which is not served");
    return kNotImplementedErr;
}

template <std::size_t Suite, std::size_t... Slots>
constexpr AIUnimplementedSuite tableOf(std::index_sequence<Slots...>)
{
    return AIUnimplementedSuite{{&unservedSlot<Suite, Slots>...}};
}

template <std::size_t... Suites>
constexpr std::array<AIUnimplementedSuite, sizeof...(Suites)> tablesOf(std::index_sequence<Suites...>)
{
    return {tableOf<Suites>(std::make_index_sequence<kUnimplementedSuiteSlots>())...};
}

constexpr std::array<AIUnimplementedSuite, kUnservedCount> kTables = tablesOf(std::make_index_sequence<kUnservedCount>());

const bool kRegistered = [] {
    for (std::size_t i = 0; i < kUnservedCount; ++i)
        registerPlaceholderSuite(kUnserved[i].name, kUnserved[i].versions, &kTables[i]);
    return true;
}();

} // namespace

} // namespace khost
