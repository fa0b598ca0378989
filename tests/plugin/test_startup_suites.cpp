// The suites the bundle asks for at start-up, per build, as the host sees them: every name and
// version of the basic and import tables, the optional ones, the CC build's second chances and
// the two suites only CC 2019 and 2020 require.
#include "support/BundleHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Tells versionInThisBuild how to turn a row's CC number into the number for the build under test.
// A new member needs its own case there, or its rows end up with version 0.
enum class Rule {
    AI,      // CC version; CS6 one lower
    Tool,    // CC version; CS6 two lower; 2019 1018, 2020 1019
    Fixed,   // the same in every build
    PerBuild // versions listed per build
};

// One expected suite. The initialisers are positional, so a PerBuild row lists its versions in the
// order CC, CS6, CC 2019, CC 2020: the AI Art Suite row 1017, 1016, 1020, 1020 means 1016 in CS6
// and 1020 in both later builds.
struct Row {
    const char* name;
    Rule rule;
    int cc;
    // Rows under the other rules leave these at 0, and versionInThisBuild does not read them
    // there. A PerBuild row that omits one would expect version 0 in that build.
    int cs6 = 0, cc2019 = 0, cc2020 = 0; // PerBuild only
};

// The basic table, then the required import rows, in the host's CC numbering.
const Row kBasicRows[] = {
    {"SP Access Suite", Rule::Fixed, 3},
    {"SP Plug-ins Suite", Rule::Fixed, 4},
    {"AI Notifier Suite", Rule::PerBuild, 1004, 1003, 1004, 1004},
    {"AI Context Suite", Rule::PerBuild, 1007, 1006, 1009, 1010},
    {"AI User Suite", Rule::PerBuild, 1012, 1010, 1016, 1017},
    {"AI Folders Suite", Rule::PerBuild, 1005, 1004, 1005, 1005},
    {"AI File Path Suite", Rule::PerBuild, 1005, 1003, 1006, 1006},
};

// The repeated names are deliberate: Transform Art, Document View, Dictionary and Blend Style each
// stand twice because the comparison counts acquisitions, so dropping a repeat makes the second
// one show up as extra. Order matters to one user only: the second-chance test picks the AI Tool
// Suite by its index, 36, so a row inserted above it must move that index too.
const Row kRequiredRows[] = {
    {"AI Plugin Suite", Rule::AI, 1005},
    {"AI Fixed Math Suite", Rule::AI, 1004},
    {"AI Real Math Suite", Rule::AI, 1003},
    {"AI Transform Art Suite", Rule::AI, 1003},
    {"AI Placed Suite", Rule::AI, 1008},
    {"AI Raster Suite", Rule::AI, 1010},
    {"AI Document List Suite", Rule::AI, 1008},
    {"AI Document View Suite", Rule::PerBuild, 1012, 1011, 1014, 1014},
    {"AI Tag Suite", Rule::AI, 1004},
    {"AI URL Suite", Rule::AI, 1003},
    {"AI Character Encoding Suite", Rule::AI, 1005},
    {"AI Filter Suite", Rule::AI, 1004},
    {"AI Live Effect Suite", Rule::AI, 1006},
    {"AI Art Style Suite", Rule::AI, 1007},
    {"AI Art Style Parser Suite", Rule::AI, 1008},
    {"AI Dictionary Suite", Rule::AI, 1008},
    {"AI Plugin Group Suite", Rule::AI, 1006},
    {"AI Action Manager Suite", Rule::AI, 1005},
    {"AI Custom Color Suite", Rule::AI, 1008},
    {"AI Random Suite", Rule::AI, 1005},
    {"AI Blend Style Suite", Rule::AI, 1005},
    {"AI Art Suite", Rule::PerBuild, 1017, 1016, 1020, 1020},
    {"AI Pattern Suite", Rule::AI, 1010},
    {"AI Document Suite", Rule::AI, 1014},
    {"AI Document View Suite", Rule::PerBuild, 1012, 1011, 1014, 1014},
    {"AI Annotator Suite", Rule::AI, 1006},
    {"AI Annotator Drawer Suite", Rule::AI, 1005},
    {"AI Matching Art Suite", Rule::AI, 1007},
    {"AI MdMemory Suite", Rule::AI, 1003},
    {"AI Menu Suite", Rule::AI, 1011},
    {"AI Command Manager Suite", Rule::AI, 1005},
    {"AI Dictionary Suite", Rule::AI, 1008},
    {"AI Path Suite", Rule::AI, 1011},
    {"AI Path Style Suite", Rule::AI, 1013},
    {"AI Blend Style Suite", Rule::AI, 1005},
    {"AI Preference Suite", Rule::AI, 1006},
    {"AI Tool Suite", Rule::Tool, 1014},
    {"AI Hit Test Suite", Rule::AI, 1006},
    {"AI Real Bezier Suite", Rule::AI, 1004},
    {"AI Transform Art Suite", Rule::AI, 1003},
    {"AI Layer Suite", Rule::AI, 1013},
    {"AI Group Suite", Rule::AI, 1005},
    {"AI Timer Suite", Rule::AI, 1005},
    {"AI Runtime Suite", Rule::AI, 1012},
    {"AI Undo Suite", Rule::AI, 1007},
    {"AI Unicode String Suite", Rule::AI, 1008},
    {"SP Blocks Suite", Rule::Fixed, 2},
    {"AI Text Frame Suite", Rule::AI, 1004},
    {"AI Font Suite", Rule::AI, 1006},
    {"AI Data Filter Suite", Rule::AI, 1008},
    {"AI String Format Utils Suite", Rule::AI, 1003},
    {"AI Panel Suite", Rule::PerBuild, 1002, 1001, 1004, 1004},
    {"AI Panel Flyout Menu Suite", Rule::AI, 1002},
};

// The text engine's suites: all version 1 but these.
const char* const kATESuites[] = {
    "ApplicationPaint", "CompFont", "CompFontClass", "CompFontClassSet", "CompFontComponent", "CompFontSet",
    "GlyphRun", "GlyphRunsIterator", "MojiKumi", "MojiKumiSet", "TextFrame", "TextFramesIterator", "TextLine",
    "TextLinesIterator", "TextResources", "ApplicationTextResources", "DocumentTextResources", "VersionInfo",
    "ArrayApplicationPaintRef", "ArrayReal", "ArrayBool", "ArrayInteger", "ArrayLineCapType", "ArrayFigureStyle",
    "ArrayLineJoinType", "ArrayWariChuJustification", "ArrayStyleRunAlignment", "ArrayAutoKernType",
    "ArrayBaselineDirection", "ArrayLanguage", "ArrayFontCapsOption", "ArrayFontBaselineOption",
    "ArrayFontOpenTypePositionOption", "ArrayUnderlinePosition", "ArrayStrikethroughPosition",
    "ArrayParagraphJustification", "ArrayArrayReal", "ArrayBurasagariType", "ArrayPreferredKinsokuOrder",
    "ArrayKinsokuRef", "ArrayMojiKumiRef", "ArrayMojiKumiSetRef", "ArrayTabStopsRef", "ArrayLeadingType",
    "ArrayFontRef", "ArrayGlyphID", "ArrayRealPoint", "ArrayRealMatrix", "ArrayParagraphDirection",
    "ArrayJustificationMethod", "ArrayKashidaWidth", "ArrayKashidas", "ArrayDirOverride", "ArrayDigitSet",
    "ArrayDiacVPos", "CharFeatures", "CharInspector", "CharStyle", "CharStyles", "CharStylesIterator", "Find",
    "Font", "Glyph", "Glyphs", "GlyphsIterator", "Kinsoku", "KinsokuSet", "ParaFeatures", "Paragraph",
    "ParagraphsIterator", "ParaInspector", "ParaStyle", "ParaStyles", "ParaStylesIterator", "Spell", "Stories",
    "Story", "TabStop", "TabStops", "TabStopsIterator", "TextRange", "TextRanges", "TextRangesIterator",
    "TextRunsIterator", "WordsIterator", "ArrayLine", "ArrayComposerEngine",
};
// Short names, spelled exactly as in kATESuites. A name found here but not there has no effect,
// since expectedHeld walks the longer list and only looks up in this one.
const char* const kATEVersion101[] = {"TextFrame", "DocumentTextResources", "CharFeatures", "CharInspector",
                                      "Find", "ParaFeatures", "ParaInspector", "Spell"};

// Kept apart from the required rows because their absence must not fail start-up. Two tests use
// this table: one expects these rows when the host serves them, the other withholds them all.
const Row kOptionalRows[] = {
    {"AI Paint Style Suite", Rule::PerBuild, 1009, 1008, 1010, 1010},
    {"AI Art Converter Suite", Rule::AI, 1003},
    {"AI Pathfinder Suite", Rule::AI, 1006},
    {"AI Expand Suite", Rule::AI, 1004},
};

// Works out the version a row should have in the build being compiled. For example, AI Plugin
// Suite (AI, 1005) gives 1004 in CS6 and 1005 in the other builds, while AI Tool Suite (Tool,
// 1014) gives 1012, 1014, 1018 and 1019 from CS6 to CC 2020.
int versionInThisBuild(const Row& row)
{
    switch (row.rule) {
    case Rule::Fixed:
        return row.cc;
    case Rule::AI:
        // CC 2019 and 2020 share the CC number under this rule. A suite whose number moved in
        // those builds has to be a PerBuild row instead.
        return KV_HOST_GEN == KV_GEN_CS6 ? row.cc - 1 : row.cc;
    case Rule::Tool:
        return KV_HOST_GEN == KV_GEN_CS6 ? row.cc - 2
               : KV_HOST_GEN == KV_GEN_CC2019 ? 1018
               : KV_HOST_GEN == KV_GEN_CC2020 ? 1019
                                              : row.cc;
    case Rule::PerBuild:
        return KV_HOST_GEN == KV_GEN_CS6      ? row.cs6
               : KV_HOST_GEN == KV_GEN_CC2019 ? row.cc2019
               : KV_HOST_GEN == KV_GEN_CC2020 ? row.cc2020
                                              : row.cc;
    }
    // Reached only if a row holds a value outside the cases above.
    return 0;
}

// Builds the form in which the host's served and held lists are compared, such as "AI Tag Suite
// 1004". The single space and the bare number matter, because the comparison is on whole strings.
std::string entry(const std::string& name, int version)
{
    return name + " " + std::to_string(version);
}

// "name version" of every row this build must hold after start-up, with repeats. Optional rows
// count only when the host serves them: a missing optional suite leaves its pointer null.
std::vector<std::string> expectedHeld(const std::vector<std::string>& served)
{
    std::vector<std::string> held;
    for (const Row& row : kBasicRows)
        held.push_back(entry(row.name, versionInThisBuild(row)));
    for (const Row& row : kRequiredRows)
        held.push_back(entry(row.name, versionInThisBuild(row)));
    for (const char* ate : kATESuites) {
        // Compares as std::string because both sides are character pointers, and comparing those
        // directly would test addresses and not text.
        bool v101 = std::any_of(std::begin(kATEVersion101), std::end(kATEVersion101),
                                [&](const char* n) { return std::string(n) == ate; });
        // The tables hold short names, so "Find" becomes "ATE Find Suite 101" and "Font" becomes
        // "ATE Font Suite 1".
        held.push_back(entry(std::string("ATE ") + ate + " Suite", v101 ? 101 : 1));
    }
    // Relies on the generation constants rising with the builds, so that CC 2019 and CC 2020 both
    // pass. These two suites are not in the tables because no row can say that a build does not
    // ask for a suite at all.
    if (KV_HOST_GEN >= KV_GEN_CC2019) {
        held.push_back(entry("AI Limits Suite", 1001));
        held.push_back(entry("AI Assertion Suite", 1001));
    }
    for (const Row& row : kOptionalRows) {
        std::string e = entry(row.name, versionInThisBuild(row));
        // Name and version must both match. A host that serves the suite at another version only
        // does not add it to the expected list.
        if (std::find(served.begin(), served.end(), e) != served.end())
            held.push_back(e);
    }
    // The set_difference calls in the test need sorted input. Duplicates stay, side by side.
    std::sort(held.begin(), held.end());
    return held;
}

// Puts each entry on a line of its own for failure messages. An empty list gives an empty string.
std::string join(const std::vector<std::string>& v)
{
    std::string all;
    for (const std::string& s : v)
        all += "\n  " + s;
    return all;
}

// Takes its argument by value, so the caller's list keeps its order while the copy is sorted and
// returned.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Compares two sorted lists as multisets, in both directions. With Dictionary expected twice and
// held once, set_difference leaves one copy in missing; held three times, it leaves one in extra.
// Both being empty therefore means equal names, versions and counts.
TEST(StartupSuites, EveryTableRowAtThisBuildsVersion)
{
    // Guards the table itself: a name lost or added while editing the list fails here, before it
    // can be mistaken for a fault in the bundle.
    ASSERT_EQ(std::size(kATESuites), 87u);
    khost::Host host(kvtest::bundleConfig());
    ASSERT_EQ(host.start(), 0);
    // The held list is taken while the plug-in is running, because shutdown must empty it, as
    // checked below.
    const std::vector<std::string> held = sorted(host.suitesHeld()), expected = expectedHeld(host.suitesServed());
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(), std::back_inserter(missing));
    std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "not acquired: " << join(missing);
    EXPECT_TRUE(extra.empty()) << "not in the tables: " << join(extra);
    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_TRUE(host.suitesHeld().empty());
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(StartupSuites, SecondChanceVersionsOnlyInTheCCBuild)
{
    // Withholding the newer file path and tool suites: only the CC build asks again.
    const int filePath = versionInThisBuild(kBasicRows[6]);
    // Picked by position: 36 is the AI Tool Suite row, as 6 is the AI File Path Suite row in the
    // basic table.
    const int tool = versionInThisBuild(kRequiredRows[36]);
    // Pairs the version withheld from the plug-in with the entry it must then hold. In the CC
    // build, file path 1005 is withheld and 1004 expected; tool 1014 is withheld and 1018
    // expected, so the second try is not necessarily a lower number.
    struct Case {
        const char* name;
        khost::WithheldSuite withheld;
        std::string fallback;
    };
    const Case cases[] = {
        {"file path", {"AI File Path Suite", filePath}, entry("AI File Path Suite", 1004)},
        {"tool", {"AI Tool Suite", tool}, entry("AI Tool Suite", 1018)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        khost::HostConfig config = kvtest::bundleConfig(c.name);
        config.withheld = {c.withheld};
        // Each case gets its own host, so only one suite is withheld at a time and nothing held in
        // one case can satisfy the next.
        khost::Host host(config);
        AIErr started = host.start();
        if (KV_HOST_GEN == KV_GEN_CC) {
            ASSERT_EQ(started, 0) << kvtest::codeName(started);
            std::vector<std::string> held = host.suitesHeld();
            EXPECT_NE(std::find(held.begin(), held.end(), c.fallback), held.end());
        } else {
            // With no second try, the missing required suite fails start-up, and the failed start
            // must leave no suite held.
            EXPECT_EQ(started, 'EPN ') << kvtest::codeName(started);
            EXPECT_TRUE(host.suitesHeld().empty());
        }
        // Called after a failed start as well: the host must record no errors on that path either.
        host.shutdown();
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    }
}

TEST(StartupSuites, LimitsAndAssertionRequiredFrom2019)
{
    for (const char* name : {"AI Limits Suite", "AI Assertion Suite"}) {
        SCOPED_TRACE(name);
        khost::HostConfig config = kvtest::bundleConfig(name);
        // The 0 is not a version from the tables. A build that asks for 1001 must still be
        // refused, which is what the 'EPN ' answer below shows.
        config.withheld = {{name, 0}};
        khost::Host host(config);
        AIErr started = host.start();
        // CS6 and CC do not ask for these suites, so withholding them changes nothing there and
        // start-up answers 0.
        EXPECT_EQ(started, KV_HOST_GEN >= KV_GEN_CC2019 ? 'EPN ' : 0) << kvtest::codeName(started);
        host.shutdown();
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    }
}

// Withholds all the optional suites at once and expects a normal start, then checks that none of
// them was acquired after all.
TEST(StartupSuites, MissingOptionalSuitesDoNotStopStartup)
{
    khost::HostConfig config = kvtest::bundleConfig();
    for (const Row& row : kOptionalRows)
        config.withheld.push_back({row.name, 0});
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    // Held entries end in a version, so each is tested for the suite name as a prefix. rfind with
    // position 0 can match only at the very start, and returns 0 exactly when the entry begins
    // with that name.
    for (const std::string& held : host.suitesHeld())
        for (const Row& row : kOptionalRows)
            EXPECT_NE(held.rfind(row.name, 0), 0u) << held;
    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

} // namespace
