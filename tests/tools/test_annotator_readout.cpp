// The value readout through the bundle in the host: the text and where the drawer draws it, when
// the annotator is on, what mouse-up leaves, and readouts that cannot be made or drawn.
#include "tools/test_roundcorner_fixture.h"

#include "khost/TestingAnnotator.h"

#include "AIMessages.h"

namespace rftest {
namespace {

namespace an = khost::annotator;
using Kind = an::DrawCall::Kind;

constexpr AIErr kInjected = 'TEST';
// The readout box begins this many pixels right of and below the cursor.
constexpr ai::int32 kOffset = 16;
const AIRGBColorRec kGrey{0xCCCC, 0xCCCC, 0xCCCC};
const AIRGBColorRec kBlack{0, 0, 0};

const Corner kRight = cornerAt({300, 300}, 0, 90, 150);

// The plug-in's annotator: the only one it registers.
constexpr std::size_t kAnnotator = 0;

AIPoint viewPoint(Vec artwork)
{
    const AIRealPoint p = P(artwork);
    AIPoint v{};
    EXPECT_EQ(td::suites().view->ArtworkPointToViewPoint(nullptr, &p, &v), 0);
    return v;
}

std::vector<an::DrawCall> callsOfDraw(std::size_t draw)
{
    std::vector<an::DrawCall> out;
    for (const an::DrawCall& c : an::drawCalls())
        if (c.draw == draw)
            out.push_back(c);
    return out;
}

bool sameRect(const AIRect& a, const AIRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool sameColor(const AIRGBColorRec& a, const AIRGBColorRec& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::string showRect(const AIRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The calls a readout of `text` drawn for a cursor at view point `cursor` makes, in order: the
// text's bounds from 16 pixels right of and below the cursor as its bottom-left, a grey box of
// that size moved down by its height, then the text in black, preset 0, centred in the box.
::testing::AssertionResult drewReadout(const std::vector<an::DrawCall>& calls, const std::string& text, AIPoint cursor)
{
    const AIPoint at{cursor.h + kOffset, cursor.v + kOffset};
    const AIRect measured = an::textBounds(text, at, true);
    const AIRect box{measured.left, at.v, measured.right, at.v + (measured.bottom - measured.top)};
    const Kind kinds[] = {Kind::TextBounds, Kind::Color, Kind::Rect, Kind::Color, Kind::FontPreset, Kind::AlignedText};
    if (calls.size() != std::size(kinds))
        return ::testing::AssertionFailure() << calls.size() << " drawer calls";
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind != kinds[i] || calls[i].answer != 0)
            return ::testing::AssertionFailure() << "call " << i << " is not the expected one or failed";
    if (calls[0].text != text || calls[0].point.h != at.h || calls[0].point.v != at.v || !calls[0].fromBottomLeft)
        return ::testing::AssertionFailure() << "text bounds of \"" << calls[0].text << "\" at (" << calls[0].point.h
                                             << ", " << calls[0].point.v << ")";
    if (!sameColor(calls[1].color, kGrey) || !calls[2].fill || !sameRect(calls[2].rect, box))
        return ::testing::AssertionFailure() << "the box " << showRect(calls[2].rect) << ", expected "
                                             << showRect(box) << " filled light grey";
    if (!sameColor(calls[3].color, kBlack) || calls[4].preset != 0)
        return ::testing::AssertionFailure() << "the text must be black in preset 0";
    if (calls[5].text != text || calls[5].horizontal != 1 || calls[5].vertical != 1 || !sameRect(calls[5].rect, box))
        return ::testing::AssertionFailure() << "text \"" << calls[5].text << "\" in " << showRect(calls[5].rect);
    return ::testing::AssertionSuccess();
}

class ReadoutTest : public RoundFilletTest {
protected:
    void SetUp() override
    {
        RoundFilletTest::SetUp();
        choose(kRoundFillet);
        selectedPath({kRight.prev, kRight.corner, kRight.next});
    }
};

TEST_F(ReadoutTest, TheRadiusFollowsTheCursorOnlyWhileDragging)
{
    EXPECT_FALSE(an::active(kAnnotator)) << "registered inactive";
    ASSERT_EQ(mouseDown(kRight.corner), 0);
    EXPECT_TRUE(an::active(kAnnotator));
    ASSERT_FALSE(an::draws().empty()) << "the mouse-down's redraw shows the readout at once";
    EXPECT_TRUE(drewReadout(callsOfDraw(an::draws().size() - 1), "0 pt", viewPoint(kRight.corner)));
    const std::size_t afterDown = an::draws().size();
    ASSERT_EQ(message("AI Track Cursor", kRight.corner + Vec{5, 5}), 0);
    EXPECT_EQ(an::draws().size(), afterDown) << "nothing invalidated or redrawn: nothing drawn";

    const Vec cursor = kRight.corner + Vec{30, 30};
    ASSERT_EQ(message("AI Mouse Drag", cursor), 0);
    const std::size_t dragDraw = an::draws().size() - 1;
    EXPECT_TRUE(drewReadout(callsOfDraw(dragDraw), "30 pt", viewPoint(cursor)));
    EXPECT_EQ(host->messages()[an::draws()[dragDraw].message].answer, 0);

    const std::vector<an::DrawCall> drawn = callsOfDraw(dragDraw);
    const std::size_t drawsBeforeUp = an::draws().size();
    ASSERT_EQ(mouseUp(cursor), 0);
    EXPECT_FALSE(an::active(kAnnotator));
    EXPECT_EQ(an::draws().size(), drawsBeforeUp) << "nothing is drawn after the mouse-up";
    const std::vector<an::Invalidation> inval = an::invalidations();
    ASSERT_FALSE(inval.empty());
    EXPECT_TRUE(sameRect(inval.back().rect, drawn[2].rect)) << "the last box is taken away: "
                                                            << showRect(inval.back().rect);
}

TEST_F(ReadoutTest, TheTextIsInTheDocumentsRulerUnits)
{
    ASSERT_EQ(td::changeRulerUnits(3), 0); // millimetres
    ASSERT_EQ(mouseDown(kRight.corner), 0);
    ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{30, 30}), 0);
    const std::vector<an::DrawCall> calls = callsOfDraw(an::draws().size() - 1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().text, "10.5833 mm");
    ASSERT_EQ(mouseUp(kRight.corner + Vec{30, 30}), 0);
}

TEST_F(ReadoutTest, APressThatKeepsNoAnchorShowsNoReadout)
{
    // Empty canvas, and a leg: the round fillets keep no segment hit.
    for (Vec where : {Vec{600, 600}, kRight.corner + Vec{75, 0}}) {
        ASSERT_EQ(pressAndDrag(where, where + Vec{30, 40}, 2), 0);
        EXPECT_TRUE(an::draws().empty());
        EXPECT_FALSE(an::active(kAnnotator));
    }
}

// A readout whose text cannot be formatted draws nothing at all (no box, no stale or partial
// text), keeps the box drawn before, and the press goes on.
TEST_F(ReadoutTest, ATextThatCannotBeMadeDrawsNothing)
{
    ASSERT_EQ(mouseDown(kRight.corner), 0);
    ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{30, 30}), 0);
    const AIRect before = callsOfDraw(an::draws().size() - 1)[2].rect;

    host->failCall("AIUser.IUAIRealToStringUnits", kInjected);
    const std::size_t drawsBefore = an::draws().size();
    ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{50, 40}), 0);
    ASSERT_EQ(an::draws().size(), drawsBefore + 1);
    EXPECT_TRUE(callsOfDraw(an::draws().size() - 1).empty()) << "no drawer call";
    EXPECT_EQ(host->messages()[an::draws().back().message].answer, 0) << "the host is answered 0";

    ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{60, 60}), 0);
    const std::vector<an::Invalidation> inval = an::invalidations();
    ASSERT_GE(inval.size(), 1u);
    EXPECT_TRUE(sameRect(inval.back().rect, before)) << "the box drawn last is the one invalidated";
    EXPECT_TRUE(drewReadout(callsOfDraw(an::draws().size() - 1), "60 pt", viewPoint(kRight.corner + Vec{60, 60})));
    ASSERT_EQ(mouseUp(kRight.corner + Vec{60, 60}), 0);
}

// A drawer call that fails ends the drawing; the box drawn before stays the one to take away.
TEST_F(ReadoutTest, AFailingDrawerCallEndsTheDrawing)
{
    struct Case {
        const char* operation;
        std::size_t callsMade;
    };
    const Case cases[] = {{"AIAnnotatorDrawer.GetTextBounds", 1},
                          {"AIAnnotatorDrawer.DrawRect", 3},
                          {"AIAnnotatorDrawer.SetFontPreset", 5},
                          {"AIAnnotatorDrawer.DrawTextAligned", 6}};
    ASSERT_EQ(mouseDown(kRight.corner), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{30, 30}), 0);
        const AIRect good = callsOfDraw(an::draws().size() - 1)[2].rect;
        host->failCall(c.operation, kInjected);
        ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{70, 20}), 0);
        const std::vector<an::DrawCall> failed = callsOfDraw(an::draws().size() - 1);
        ASSERT_EQ(failed.size(), c.callsMade);
        EXPECT_EQ(failed.back().answer, kInjected);
        ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{30, 30}), 0);
        EXPECT_TRUE(sameRect(an::invalidations().back().rect, good));
    }
    ASSERT_EQ(mouseUp(kRight.corner + Vec{30, 30}), 0);
}

TEST_F(ReadoutTest, DeselectingTheToolSwitchesTheReadoutOff)
{
    ASSERT_EQ(mouseDown(kRight.corner), 0);
    ASSERT_TRUE(an::active(kAnnotator));
    choose(kRevRoundFillet);
    EXPECT_FALSE(an::active(kAnnotator));
    ASSERT_EQ(mouseUp(kRight.corner), 0);
}

// The host's drawer: a drawer is good only inside its own "AI Draw", text bounds follow font
// preset 0's metrics, and a text of several lines grows downward from the readout's corner.
TEST(AnnotatorDrawer, TextBoundsGrowDownwardAndLinesWiden)
{
    struct Case {
        const char* text;
        AIRect fromBottomLeft;
    };
    const AIPoint at{100, 200};
    const Case cases[] = {
        {"", {100, 186, 100, 200}},
        {"30 pt", {100, 186, 135, 200}},
        {"r 30 pt\nlong line", {100, 172, 163, 200}},
        {"\xC3\xA9t\xC3\xA9", {100, 186, 121, 200}}, // three code points in five bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AIRect r = an::textBounds(c.text, at, true);
        EXPECT_TRUE(sameRect(r, c.fromBottomLeft)) << showRect(r);
        const AIRect topLeft = an::textBounds(c.text, at, false);
        EXPECT_EQ(topLeft.top, at.v);
        EXPECT_EQ(topLeft.bottom - topLeft.top, r.bottom - r.top);
        // The readout's box: moved down by its own height, its top-left at the point.
        const AIRect box{r.left, r.bottom, r.right, 2 * r.bottom - r.top};
        EXPECT_TRUE(sameRect(box, topLeft)) << showRect(box);
    }
}

TEST_F(ReadoutTest, ADrawerIsGoodOnlyInsideItsOwnDraw)
{
    ASSERT_EQ(pressAndDrag(kRight.corner, kRight.corner + Vec{30, 30}), 0);
    ASSERT_FALSE(an::draws().empty());
    const AIAnnotatorDrawerSuite* drawer = nullptr;
    // The generation's version, as the plug-in asks for it.
    const ai::int32 version = kSinglePrecision ? 1004 : 1005;
    ASSERT_EQ(host->basicSuite()->AcquireSuite(kAIAnnotatorDrawerSuite, version,
                                               reinterpret_cast<const void**>(&drawer)),
              0);
    const AIRGBColorRec grey = kGrey;
    const AIRect box{0, 0, 10, 10};
    EXPECT_EQ(drawer->SetColor(nullptr, &grey), kBadHandleErr);
    EXPECT_EQ(drawer->DrawRect(an::draws().back().drawer, &box, 1), kBadHandleErr) << "a past draw's drawer";
    host->basicSuite()->ReleaseSuite(kAIAnnotatorDrawerSuite, version);
}

} // namespace
} // namespace rftest
