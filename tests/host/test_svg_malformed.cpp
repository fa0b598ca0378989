// Malformed drawings are refused with their line; what is merely outside the subset is skipped
// with a warning naming it, and the drawing still opens.
#include "platform/host/src/svg/Svg.h"

#include "khost/TestingDocument.h"
#include "khost/Testing.h"
#include "support/BundleHost.h"
#include "support/SessionRun.h"
#include "test_svg_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace td = khost::testdoc;

// One refused file with the place and the start of its message. The line is the one where the
// faulty text stands, which may lie below the start of its element.
struct Malformed {
    // Also becomes part of the GoogleTest test name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* text; // the whole file
    int line;
    const char* expected; // after "drawing.svg:LINE: expected "
};

#define SVG_OPEN "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:kv=\"urn:kelvara-host:1\" viewBox=\"0 0 100 100\">\n"

const Malformed kMalformed[] = {
    {"empty_file", "", 1, "well-formed XML"},
    {"unclosed_group", SVG_OPEN "<g>\n<path d=\"M0 0\"/>\n</svg>\n", 4, "well-formed XML"},
    {"not_svg", "<html>\n</html>", 1, "an <svg> root element, found <html>"},
    {"path_letter_in_numbers", SVG_OPEN "<path\n d=\"M0 0 L 10 x\"/>\n</svg>", 3, "two numbers after L in path data"},
    {"path_without_moveto", SVG_OPEN "<path d=\"L 10 10\"/></svg>", 2, "a moveto command (M or m) in path data"},
    {"path_error_on_a_later_line_of_d", SVG_OPEN "<path d=\"M0 0\n L 10 10\n C 1 2 3\"/></svg>", 4,
     "six numbers after C in path data"},
    {"arc_flag_not_0_or_1", SVG_OPEN "<path d=\"M0 0 A5 5 0 2 1 10 10\"/></svg>", 2, "an arc flag (0 or 1)"},
    {"numbers_after_z", SVG_OPEN "<path d=\"M0 0 L1 1 Z 5 5\"/></svg>", 2, "a command after Z"},
    {"odd_polygon_points", SVG_OPEN "\n<polygon points=\"0,0 10,0 10\"/></svg>", 3, "pairs of numbers in points"},
    {"bad_transform_arguments", SVG_OPEN "<g transform=\"rotate(10, 2)\"/></svg>", 2, "the arguments of rotate()"},
    {"unknown_transform", SVG_OPEN "<g transform=\"spin(10)\"/></svg>", 2, "matrix, translate, scale"},
    {"rect_width_not_a_number", SVG_OPEN "<rect width=\"wide\" height=\"2\"/></svg>", 2, "a number for width"},
    {"viewbox_negative_width", "<svg xmlns=\"http://www.w3.org/2000/svg\"\n viewBox=\"0 0 -5 10\"/>", 2,
     "a viewBox of four numbers"},
    {"plugin_data_not_base64", SVG_OPEN "<g kv:plugin-group=\"G\" kv:data=\"@@@@\"/></svg>", 2, "kv:data in BASE64"},
    {"plugin_version_not_major_minor", SVG_OPEN "<g kv:plugin-group=\"G\" kv:version=\"one\"/></svg>", 2,
     "kv:version as MAJOR.MINOR"},
    {"tags_not_json", SVG_OPEN "<path kv:tags=\"{oops\" d=\"M0 0\"/></svg>", 2, "kv:tags as a JSON object"},
    {"effects_not_json", SVG_OPEN "<path kv:effects=\"[1,\" d=\"M0 0\"/></svg>", 2, "JSON effects"},
    {"selected_index_past_the_anchors", SVG_OPEN "<path kv:selected=\"0 2\" d=\"M0 0 L1 1\"/></svg>", 2,
     "an anchor index below 2 in kv:selected"},
    {"selected_state_out_of_range", SVG_OPEN "<path kv:selected=\"0:9\" d=\"M0 0 L1 1\"/></svg>", 2,
     "kv:selected as \"all\" or anchor indexes"},
    {"flag_not_boolean", SVG_OPEN "<path kv:locked=\"yes\" d=\"M0 0\"/></svg>", 2, "true or false for kv:locked"},
    {"own_colour_out_of_range", SVG_OPEN "<path kv:fill=\"gray 2\" d=\"M0 0\"/></svg>", 2, "a colour value from 0 to 1"},
    {"ends_count_wrong", SVG_OPEN "<path kv:ends=\"1 2 3\" d=\"M0 0 L1 1\"/></svg>", 2, "kv:ends as four numbers"},
    {"corners_count_wrong", SVG_OPEN "<path kv:corners=\"1\" d=\"M0 0 L1 1\"/></svg>", 2, "kv:corners as one 0 or 1"},
    {"units_unknown", "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:kv=\"urn:kelvara-host:1\" kv:units=\"furlong\"/>", 1,
     "kv:units as pt, in, cm, mm, pc, px"},
    {"textpath_without_path", SVG_OPEN "<text>\n<textPath href=\"#nowhere\">x</textPath></text></svg>", 3,
     "a path (path=\"...\" or href=\"#id\" of a <path>) for the textPath"},
};

// Uses the bare GoogleTest base, not the HostOnly wrapper of SvgSkipped, because these cases go no
// further than readDrawing and open no document.
class SvgMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(SvgMalformed, IsRefusedWithItsLine)
{
    const Malformed& c = GetParam();
    std::string error;
    std::vector<std::string> warnings;
    // The second argument is the name the message begins with; no file of that name is read, since
    // the text itself is passed in.
    khost::svg::DrawingPtr d = khost::svg::readDrawing(c.text, "drawing.svg", error, warnings);
    EXPECT_EQ(d, nullptr);
    // Only the start of the message is compared, so a row may stop before the wording that
    // follows. An error shorter than the prefix cannot match, as substr then returns just what
    // there is.
    const std::string prefix = "drawing.svg:" + std::to_string(c.line) + ": expected " + c.expected;
    EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
    // A refusal has two halves, what was expected and what was found. The table fixes the first;
    // this checks that the second is there, whatever it says.
    EXPECT_NE(error.find(", found "), std::string::npos) << error;
}

// Turns a row's name into the last part of the test name, which would otherwise be a bare index.
std::string caseName(const ::testing::TestParamInfo<Malformed>& info)
{
    return info.param.name;
}

// Makes one test per row, named for example Files/SvgMalformed.IsRefusedWithItsLine/empty_file, so
// a single row can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Files, SvgMalformed, ::testing::ValuesIn(kMalformed), caseName);

// A fragment that is passed over, and the start of the warning it must raise. Each body has to
// raise exactly one warning, because the test also counts them.
struct Skipped {
    const char* name;
    const char* body; // after the opening line, so the first line of body is line 2
    const char* warning;
};

const Skipped kSkipped[] = {
    {"unknown_element", "<use href=\"#a\"/>", "drawing.svg:2: skipped <use>"},
    {"gradient_in_defs", "<defs>\n<linearGradient id=\"g\"/></defs>", "drawing.svg:3: skipped <linearGradient>"},
    {"unknown_attribute", "<rect width=\"1\" height=\"1\"\n  rx=\"0\" data-x=\"1\"/>", "drawing.svg:3: skipped attribute data-x of <rect>"},
    {"unknown_style_property", "<path style=\"fill:red; filter:blur(2px)\" d=\"M0 0\"/>",
     "drawing.svg:2: skipped property filter of <path>"},
    {"invalid_colour", "<path fill=\"#12\" d=\"M0 0\"/>", "drawing.svg:2: ignored fill of <path>"},
    {"css_sheet", "<style>path{fill:red}</style>", "drawing.svg:2: skipped <style>"},
    {"zero_size_rect", "<rect width=\"0\" height=\"5\"/>", "drawing.svg:2: skipped <rect> without a positive width"},
    {"unregistered_plugin_group",
     "<g kv:plugin-group=\"Not Here\"><g kv:role=\"edit\"/><g kv:role=\"result\"/></g>",
     "drawing.svg:2: plugin group \"Not Here\" is not registered"},
    {"styled_group_without_source", "<g kv:role=\"styled\"/>", "drawing.svg:2: skipped a styled group"},
};

using SvgSkipped = svgtest::HostOnly<::testing::TestWithParam<Skipped>>;

TEST_P(SvgSkipped, IsNamedWithItsLineAndTheDrawingStillOpens)
{
    const Skipped& c = GetParam();
    std::string error;
    std::vector<std::string> warnings;
    // The path placed behind the body is the probe: finding it afterwards shows that reading went
    // on past the skipped part and did not stop there.
    ASSERT_TRUE(khost::svg::openDrawingText(std::string(SVG_OPEN) + c.body + "<path id=\"after\" d=\"M0 0\"/></svg>",
                                            error, &warnings))
        << error;
    EXPECT_NE(td::art("after"), nullptr);
    std::string all;
    bool found = false;
    // Looks for a warning that begins with the expected text, and gathers all of them so that a
    // failure prints what was really said.
    for (const std::string& w : warnings) {
        all += w + "\n";
        found = found || w.compare(0, std::string(c.warning).size(), c.warning) == 0;
    }
    EXPECT_TRUE(found) << all;
    EXPECT_EQ(warnings.size(), 1u) << all; // one warning each, nothing else
}

// The name function is a lambda here because caseName above takes the parameter type of the other
// table.
INSTANTIATE_TEST_SUITE_P(Drawings, SvgSkipped, ::testing::ValuesIn(kSkipped),
                         [](const ::testing::TestParamInfo<Skipped>& info) { return std::string(info.param.name); });

// Through the command: exit 2 and the line, before the plug-in is even started.
TEST(SvgMalformedRun, ExitsTwoWithTheLine)
{
    // Both cases share this directory, so the loop has to put its files in order before each run.
    const std::filesystem::path root = kvtest::freshRoot();
    const struct {
        const char* name;
        const char* drawing; // null: no file at all
        const char* message;
    } cases[] = {
        {"malformed", SVG_OPEN "<path d=\"M0 0 Lx\"/>\n</svg>", "bad.svg:2: expected two numbers after L"},
        {"missing", nullptr, "bad.svg:1: expected a readable drawing, found no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "missing" case would find the file left by the case before it. Removing
        // a file that does not exist is no error, so the first round passes through.
        std::filesystem::remove(root / "bad.svg");
        // The stream is a temporary, closed at the end of its statement, so the text is fully on
        // disk before the session reads it.
        if (c.drawing)
            std::ofstream(root / "bad.svg") << c.drawing;
        // The script is valid on purpose. A bad script also ends with code 2, so with a good one
        // the code can be put down to the drawing.
        std::ofstream(root / "s.txt") << "undo\n";
        const kvtest::SessionOutcome r = kvtest::runSessionFiles((root / "bad.svg").string(), (root / "s.txt").string(),
                                                                 (root / "out.svg").string(), (root / "host").string());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The order of work is part of the contract: the drawing is read first, so a bad one must
        // leave no trace of a start-up in the log.
        EXPECT_EQ(r.out.find("start-up"), std::string::npos) << "the host must not start";
        // Nothing may be written for a drawing that was refused, not even an empty output file.
        EXPECT_FALSE(std::filesystem::exists(root / "out.svg"));
    }
}

} // namespace
