// Drawings saved and reopened keep the document exactly: real-world shapes read from SVG, and
// documents whose numbers only a plug-in makes.
#include "platform/host/src/svg/Svg.h"

#include "khost/TestingDocument.h"
#include "khost/Testing.h"
#include "support/BundleHost.h"
#include "test_svg_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace {

namespace td = khost::testdoc;

// One body to be read, saved and read again. There is no expected output beside it, because the
// document from the first reading is the measure for the second.
struct RoundTrip {
    const char* name;
    const char* svg;
};

// Each drawing is what an editor (or this host) writes; the body goes inside <svg>.
const RoundTrip kDrawings[] = {
    {"arcs_all_flag_pairs",
     R"~(<path id="a" d="M10 80 A45 45 0 0 0 125 125 A30 50 -45 1 1 200 40 a20 10 0 1 0 30 0 A5 5 0 0 1 10 80z"/>)~"},
    {"arc_full_ellipse_in_two_halves", R"~(<path d="M100 100 A50 30 0 1 0 200 100 A50 30 0 1 0 100 100 Z" fill="none" stroke="#123456"/>)~"},
    {"quadratic_and_smooth",
     R"~(<path d="M0 0 Q50 -40 100 0 T200 0 t100 0 C330 30 370 30 400 0 S470 -30 500 0 s70 30 100 0" stroke="red" fill="none"/>)~"},
    {"relative_and_implicit", R"~(<path d="m10,10 20,0 0,20 -20,0 z m40 0 h20 v20 h-20 z M100-5L120-5-3 4"/>)~"},
    {"basic_shapes",
     R"~(<rect x="10" y="10" width="100" height="50"/><rect x="10" y="70" width="80" height="40" rx="8"/>)~"
     R"~(<rect x="100" y="70" width="80" height="40" rx="10" ry="5"/><circle cx="200" cy="50" r="25"/>)~"
     R"~(<ellipse cx="300" cy="50" rx="40" ry="20"/><line x1="0" y1="200" x2="100" y2="250"/>)~"
     R"~(<polyline points="0,300 50,320 100,300"/><polygon points="200 300 250 350 150 350"/>)~"},
    {"transforms_nested",
     R"~(<g transform="translate(100 100)"><g transform="rotate(30 10 10) scale(2 -1.5)">)~"
     R"~(<path d="M0 0 L10 0 L10 10 Z" stroke-width="2" stroke="black"/></g>)~"
     R"~(<rect transform="matrix(1 0.2 -0.3 1 5 6) skewX(10) skewY(-5)" width="30" height="20"/></g>)~"},
    {"groups_and_names",
     R"~(<g id="outer" opacity="0.5"><g id="inner"><path id="p1" d="M0 0 L5 5"/></g><path id="p2" d="M1 1 L2 2"/></g>)~"},
    {"compound_paths",
     R"~(<path id="donut" fill-rule="evenodd" d="M0 0 H100 V100 H0 Z M25 25 V75 H75 V25 Z"/>)~"
     R"~(<path id="single" kv:compound="true" d="M0 0 L10 0 L0 10 Z"/>)~"},
    {"clip_group_foreign",
     R"~(<defs><clipPath id="c"><circle cx="50" cy="50" r="40"/></clipPath></defs>)~"
     R"~(<g clip-path="url(#c)"><rect width="100" height="100" fill="blue"/></g>)~"
     R"~(<rect clip-path="url(#c)" x="10" width="20" height="20"/>)~"},
    {"clip_group_own",
     R"~(<g kv:clip-group="true"><path d="M0 0 H10 V10 Z" fill="none" stroke="none" kv:clip-mask="true"/>)~"
     R"~(<path d="M-5 -5 H20 V20 Z"/></g>)~"},
    {"plugin_art_data",
     R"~(<g id="live" kv:plugin-group="Some Live Object" kv:version="2.7" kv:data="AAECAwT/gIA=" kv:selected="all">)~"
     R"~(<g kv:role="edit" display="none"><path d="M0 0 L50 50"/></g>)~"
     R"~(<g kv:role="result"><path d="M0 0 L50 50 L100 0"/><g><rect width="5" height="5"/></g></g></g>)~"},
    {"plugin_art_empty",
     R"~(<g kv:plugin-group="Other" kv:version="0.0" kv:data=""><g kv:role="edit" display="none"/><g kv:role="result"/></g>)~"},
    {"layers_bits_and_units",
     R"~(<g kv:layer="Bottom" kv:locked="true"><path d="M0 0 L1 1"/></g>)~"
     R"~(<g kv:layer="Middle" kv:hidden="true" display="none"><path d="M2 2 L3 3"/></g>)~"
     R"~(<g kv:layer="Top"><path kv:locked="true" d="M4 4 L5 5"/><path kv:hidden="true" display="none" d="M4 4 L5 5"/></g>)~"},
    {"selection_states",
     R"~(<path kv:selected="0 2:2 3:3 4:4" d="M0 0 C10 10 20 10 30 0 C40 -10 50 -10 60 0 L70 5 L80 0"/>)~"
     R"~(<path kv:selected="all" d="M0 50 L10 60"/><path kv:selected="1 3" d="M0 100 L5 100 Z M10 100 L15 100 L15 105"/>)~"},
    {"guides_tags_and_styles",
     R"~(<path kv:guide="true" display="none" d="M0 0 V800"/>)~"
     R"~(<path kv:tags='{"role":"corner","kind":{"type":"string","value":"x \"q\""}}' d="M0 0 L3 3"/>)~"
     R"~(<path d="M0 0 L9 9" stroke="rgb(10%, 50%, 100%)" stroke-width="3.25" stroke-linecap="round" stroke-linejoin="bevel")~"
     R"~( stroke-miterlimit="7" stroke-dasharray="4,2,1" stroke-dashoffset="1.5" fill="none"/>)~"
     R"~(<path style="fill: cornflowerblue; stroke: #abc; opacity: 0.25" d="M0 0 L2 1"/>)~"
     R"~(<path kv:fill="cmyk 0.1 0.2 0.3 0.4" kv:stroke="gray 0.5" stroke="#000" kv:overprint="fill stroke")~"
     R"~( kv:resolution="300" kv:stroke-alignment="inside" kv:lock-clip="true" d="M0 0 L1 0"/>)~"},
    {"text_type_on_path_placed_raster_mystery",
     R"~(<text id="t" x="10" y="20" font-size="18"> two  words&#13;in&#9;lines &lt;&amp;&gt; </text>)~"
     R"~(<text id="tp" font-size="9"><textPath id="tpp" path="M0 100 C50 50 100 50 150 100">along</textPath></text>)~"
     R"~(<image id="img" x="10" y="10" width="100" height="50" transform="rotate(10)"/>)~"
     R"~(<image kv:kind="raster" x="0" y="0" width="20" height="20"/>)~"
     R"~(<path kv:kind="mystery" d="M0 0 L10 0 L10 10"/>)~"},
    {"effects_kept_opaque",
     R"~(<g kv:role="styled"><path d="M0 0 L10 10 L20 0" stroke="black"/></g>)~"
     R"~(<path id="src" kv:effects='[{"name":"Kelvara","dictionary":{"r":5},"instance information":{}}]' display="none" d="M0 0 L20 0"/>)~"},
};

// Wraps a body in a root that declares both namespaces, which the kv: attributes need in order to
// be well-formed with namespaces. The default viewBox is a page of 612 by 792.
std::string drawing(const char* body, const char* root = R"~(viewBox="0 0 612 792")~")
{
    return std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:kv="urn:kelvara-host:1" )~") + root + ">" +
           body + "</svg>";
}

// The document as undo sees it, less the serial numbers a new document gives its art.
std::string content()
{
    // Drops the digits after each "#", so "#12" and "#57" both compare as "#". Reopening makes new
    // art with new serial numbers, and without this no two descriptions could be expected to
    // match. The pattern is static so that it is built once.
    static const std::regex serial("#[0-9]+");
    return std::regex_replace(td::describe(), serial, "#");
}

// Shares one check, expectKept(), between the table of drawings and the documents built by hand.
// The check works on whatever document is current when it is called.
class SvgRoundTrip : public svgtest::HostOnly<::testing::TestWithParam<RoundTrip>> {
protected:
    // Save, reopen: the document (every bit undo covers) is the same, and saving again writes the
    // same text.
    void expectKept(const std::string& label)
    {
        // Has to be taken before the reopen below, which replaces the current document.
        const std::string before = content();
        std::string saved, error;
        // A failed ASSERT leaves this helper but not the test that called it. Steps placed after a
        // call to expectKept() would therefore still run.
        ASSERT_TRUE(khost::svg::writeDrawing(saved, error)) << error;
        ASSERT_TRUE(khost::svg::openDrawingText(saved, error)) << label << ": the saved drawing does not read: "
                                                                 << error << "\n" << saved;
        // The saved text is printed with a failure, since a difference can come from the writer or
        // from the reader.
        EXPECT_EQ(before, content()) << label << "\nsaved as:\n" << saved;
        // The second save is made from the reopened document. Equal texts show that saving has
        // settled: numbers do not drift and nothing is reordered from one round to the next.
        std::string again;
        ASSERT_TRUE(khost::svg::writeDrawing(again, error));
        EXPECT_EQ(saved, again) << label;
    }

};

TEST_P(SvgRoundTrip, SaveAndReopenKeepTheDocument)
{
    std::string error;
    std::vector<std::string> warnings;
    // The source text is never compared with the saved one, as the two may spell the same shape
    // differently. Warnings are collected but not judged, so a body may raise some and still pass.
    ASSERT_TRUE(khost::svg::openDrawingText(drawing(GetParam().svg), error, &warnings)) << error;
    expectKept(GetParam().name);
}

// The same helper exists for the malformed drawings; both sit in unnamed namespaces, so the names
// do not clash when the tests are linked together.
std::string caseName(const ::testing::TestParamInfo<RoundTrip>& info)
{
    return info.param.name;
}

// One test per drawing. The TEST_F cases below use the same fixture without a parameter, so they
// must not call GetParam().
INSTANTIATE_TEST_SUITE_P(Drawings, SvgRoundTrip, ::testing::ValuesIn(kDrawings), caseName);

// Geometry only a plug-in makes: full-precision numbers, handles on open ends, -0, corner flags
// the handles do not imply, every segment state, empty and one-anchor paths, an artboard of odd
// size, a current style and ruler units.
TEST_F(SvgRoundTrip, PluginMadeNumbersReadBackExactly)
{
    // The rectangle is given as left, top, right, bottom, with the top above the bottom because y
    // grows upwards. Neither size is a whole number, so a writer that rounds the page would be
    // noticed.
    td::Options options;
    options.artboard = AIRealRect{0, AIReal(791.3333333333334), AIReal(612.1), 0};
    options.layers = {"Front", "Back"};
    options.rulerUnits = 3;
    td::open(options);
    // A fixed seed gives the same points on every run with the same standard library, so a failure
    // can be repeated.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coord(-1e4, 1e4);
    auto pt = [&] { return AIRealPoint{AIReal(coord(rng)), AIReal(coord(rng))}; };
    // The points are random and the corner flag is set on every third segment whatever its handles
    // look like. A reader that worked the flag out from the geometry would get some of them wrong.
    std::vector<AIPathSegment> segs;
    for (int i = 0; i < 40; ++i)
        segs.push_back(AIPathSegment{pt(), pt(), pt(), AIBoolean(i % 3 == 0)});
    // A negative zero and the smallest number of the build's reals.
    segs[5].p = AIRealPoint{AIReal(-0.0), std::numeric_limits<AIReal>::denorm_min()};
    // Both handles go onto the same extreme point, so the negative zero and the smallest number
    // must survive in all three positions of the segment.
    segs[5].in = segs[5].out = segs[5].p;
    // The same segments go in twice, open and closed. In the open path the outer handles of the
    // two ends shape nothing, yet they have to be kept.
    AIArtHandle open = td::addPathSegments(segs, false, nullptr, "open");
    AIArtHandle closed = td::addPathSegments(segs, true, nullptr, "closed");
    // A closed path whose last anchor equals its first. The reader folds a closing curve that
    // returns to the start into the first anchor, so this path has to be saved in a way that still
    // gives three anchors back.
    std::vector<AIPathSegment> repeat = {segs[0], segs[1], segs[0]};
    td::addPathSegments(repeat, true, nullptr, "repeats-first");
    std::vector<AIPathSegment> straightRepeat = {{segs[0].p, segs[0].p, segs[0].p, 1}, {segs[1].p, segs[1].p, segs[1].p, 1},
                                                 {segs[0].p, segs[0].p, segs[0].p, 1}};
    // The same repeat with straight sides, where there are no handles to tell the last anchor from
    // a plain closing line.
    td::addPathSegments(straightRepeat, true, nullptr, "repeats-first-straight");
    // The two smallest cases: a closed path with a single anchor, and a path with no anchors at
    // all.
    td::addPathSegments({segs[3]}, true, nullptr, "one-anchor-loop");
    td::addPathSegments({}, false, nullptr, "empty");
    // The remainder by 5 runs through the states 0 to 4 over and over, so the 40 segments hold
    // eight of each.
    std::vector<ai::int16> states(segs.size(), 0);
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i] = ai::int16(i % 5);
    td::setStates(open, states);
    // The open path is selected segment by segment, the closed one as a whole through its
    // attribute bit, so both ways are saved in one document.
    td::setAttr(closed, 1, 1);
    // The style is read, changed and set again, so fields not named here keep their values.
    // Neither 0.1 nor 0.3 is exact in binary, so they come back equal only if enough digits are
    // written. The stroke is switched off although it has a width, and that width must be kept
    // too.
    AIPathStyle style = td::style(open);
    style.stroke.width = AIReal(0.1);
    style.fill.color.c.rgb.red = AIReal(0.3);
    style.strokePaint = false;
    td::setStyle(open, style);
    expectKept("plugin-made numbers");
}

// The -0 and the float case above only matter where they can go wrong; a NaN cannot be saved, and
// says so instead of writing text no reader takes.
TEST_F(SvgRoundTrip, NotANumberIsSavedAsZeroWithAWarning)
{
    td::open();
    // The horizontal coordinate of the first anchor and of both its handles is not a number, which
    // makes three bad values in one segment. The second segment is sound.
    const AIReal nan = std::numeric_limits<AIReal>::quiet_NaN();
    td::addPathSegments({{{nan, 1}, {nan, 1}, {nan, 1}, 1}, {{2, 2}, {2, 2}, {2, 2}, 1}}, false);
    std::string saved, error;
    // The count is taken just before saving, so warnings from building the document are left out.
    const std::size_t warningsBefore = host_->warnings().size();
    ASSERT_TRUE(khost::svg::writeDrawing(saved, error));
    // One warning is expected for the whole save, not one for each of the three values.
    EXPECT_EQ(host_->warnings().size(), warningsBefore + 1);
    // The contents are not compared, since a value saved as zero cannot match the original. What
    // matters is that the text still reads.
    EXPECT_TRUE(khost::svg::openDrawingText(saved, error)) << error;
}

} // namespace
