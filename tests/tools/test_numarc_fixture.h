// What the Numeric Edit and Arc Edit tests share: the round fillet tests' host fixture (the real
// bundle in the headless host, presses as a user makes them), paths with handles, the cubic of a
// segment and the circle through three points, worked out here apart from the plug-in.
#pragma once

#include "test_roundcorner_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace numarc {

using rftest::kCoordTolerance;
using rftest::kDeg;
using rftest::kPi;
using rftest::norm;
using rftest::P;
using rftest::polar;
using rftest::show;
using rftest::V;
using rftest::Vec;
namespace td = khost::testdoc;

constexpr char kNumericEdit[] = "Kelvara2: Numeric Edit tool";
constexpr char kArcEdit[] = "Kelvara2: Arc Edit tool";

constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kOption = aiEventModifiers_Option;
constexpr ai::uint16 kPick = aiEventModifiers_Shift | aiEventModifiers_Option;

inline std::string target(const std::string& outlet)
{
    return std::string(rftest::kToolPanelID) + ":" + outlet;
}

inline AIPathSegment seg(Vec p, Vec in, Vec out, bool corner = false)
{
    return AIPathSegment{P(p), P(in), P(out), corner};
}

inline Vec cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    const double u = 1 - t;
    return V(s.p) * (u * u * u) + V(s.out) * (3 * u * u * t) + V(e.in) * (3 * u * t * t) + V(e.p) * (t * t * t);
}

// The circle through three points (not on one line).
struct Circle {
    Vec centre;
    double radius = 0;
};
inline Circle circleThrough(Vec a, Vec b, Vec c)
{
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const Vec centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                     (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    return {centre, norm(a - centre)};
}

// The largest distance off the circle of points sampled along the cubic, over the radius.
inline double worstOffCircle(const AIPathSegment& s, const AIPathSegment& e, const Circle& circle)
{
    constexpr int kSamples = 32;
    double worst = 0;
    for (int i = 0; i <= kSamples; ++i)
        worst = std::max(worst, std::fabs(norm(cubicAt(s, e, double(i) / kSamples) - circle.centre) - circle.radius));
    return worst / circle.radius;
}

// The round fillet fixture with Numeric Edit's and Arc Edit's gestures.
class NumArcTest : public rftest::RoundFilletTest {
protected:
    AIArtHandle selectedSegments(const std::vector<AIPathSegment>& segs, bool closed = false)
    {
        AIArtHandle path = td::addPathSegments(segs, closed);
        td::setAttr(path, kArtSelected, kArtSelected);
        return path;
    }
    // A press without drag steps.
    AIErr click(Vec at, ai::uint16 modifiers = 0)
    {
        const AIErr down = mouseDown(at, modifiers);
        const AIErr up = mouseUp(at, modifiers);
        return down ? down : up;
    }
    // A press at `from` whose drag steps pass through `path` (each with its own modifiers) and
    // that ends at the last point.
    struct Step {
        Vec at;
        ai::uint16 modifiers = 0;
    };
    AIErr pressThrough(Vec from, ai::uint16 downModifiers, const std::vector<Step>& steps)
    {
        AIErr first = mouseDown(from, downModifiers);
        for (const Step& s : steps) {
            const AIErr err = message("AI Mouse Drag", s.at, s.modifiers);
            if (!first)
                first = err;
        }
        const Step last = steps.empty() ? Step{from, downModifiers} : steps.back();
        const AIErr up = mouseUp(last.at, last.modifiers);
        return first ? first : up;
    }
    // The internal notifiers the tools sent so far (a pick sends one to refresh the panel).
    std::size_t toolNotices() const
    {
        std::size_t n = 0;
        for (const khost::NotificationRecord& r : host->notifications())
            if (r.type == "Zelk Kelvara Internal Notifier" && r.data == "Tool Send Data")
                ++n;
        return n;
    }
    void typeInto(const std::string& outlet, const std::string& text)
    {
        ASSERT_EQ(khost::typeIntoField(target(outlet), text), "") << outlet;
    }
    void setCheckbox(const std::string& outlet, bool on)
    {
        NSButton* box = appkit::cast<NSButton>(khost::panelControl(target(outlet)));
        ASSERT_TRUE(box) << outlet;
        if ((box->state() == NSOnState) != on) {
            ASSERT_EQ(khost::pressButton(target(outlet)), "") << outlet;
        }
    }
};

} // namespace numarc
