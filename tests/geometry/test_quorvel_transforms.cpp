// Transforms of art trees about a centre: every anchor and handle of every path in a nested tree
// must land where the operation about that centre, worked out here by formula, puts it.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/ArtTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

class QuorvelTransforms : public QuorvelTest {
protected:
    // A group holding a path, a compound path of two members and a group with one more path.
    void SetUp() override
    {
        QuorvelTest::SetUp();
        group = testdoc::addGroup();
        leaves.push_back(testdoc::addPathSegments(
            {anchor(0, 0, pt(-2, 1), pt(3, 4), true), anchor(10, 5, pt(8, 9), pt(12, 1)), corner(20, -3)}, false,
            group));
        AIArtHandle compound = testdoc::addCompoundPath(group);
        leaves.push_back(testdoc::addPath({pt(1, 1), pt(4, 1), pt(4, 4)}, true, compound));
        leaves.push_back(testdoc::addPath({pt(2, 2), pt(3, 2), pt(3, 3)}, true, compound));
        AIArtHandle inner = testdoc::addGroup(group);
        leaves.push_back(testdoc::addPathSegments({anchor(-7, 8, pt(-9, 8), pt(-5, 9)), corner(-1, -1)}, false, inner));
    }

    AIArtHandle group = nullptr;
    std::vector<AIArtHandle> leaves;
};

using Map = std::function<AIRealPoint(AIRealPoint)>;

AIRealPoint turn(AIRealPoint p, AIRealPoint c, double radians)
{
    const double x = p.h - c.h, y = p.v - c.v;
    return pt(c.h + x * std::cos(radians) - y * std::sin(radians), c.v + x * std::sin(radians) + y * std::cos(radians));
}

AIRealPoint scale(AIRealPoint p, AIRealPoint c, double sx, double sy)
{
    return pt(c.h + (p.h - c.h) * sx, c.v + (p.v - c.v) * sy);
}

// Across the line through c at `radians`: p' = c + R(2a)·mirror-in-x·(p − c).
AIRealPoint mirror(AIRealPoint p, AIRealPoint c, double radians)
{
    const double x = p.h - c.h, y = p.v - c.v, a = 2 * radians;
    return pt(c.h + x * std::cos(a) + y * std::sin(a), c.v + x * std::sin(a) - y * std::cos(a));
}

TEST_F(QuorvelTransforms, EveryPathOfTheTreeGoesWhereTheOperationAboutTheCentrePutsIt)
{
    struct Case {
        const char* name;
        std::function<AIErr(AIArtHandle)> run;
        Map expected;
    };
    const AIRealPoint c1 = pt(10, 20), c2 = pt(-3, 4), c3 = pt(2, 3);
    const Case cases[] = {
        {"transformArt: a quarter turn about (10, 20)",
         [&](AIArtHandle a) { return transformArt(a, c1, AIReal(kPi / 2), 1, 1); },
         [&](AIRealPoint p) { return turn(p, c1, kPi / 2); }},
        {"transformArt: scales 2 and 0.5 about (10, 20)",
         [&](AIArtHandle a) { return transformArt(a, c1, 0, 2, AIReal(0.5)); },
         [&](AIRealPoint p) { return scale(p, c1, 2, 0.5); }},
        {"transformArt: the turn comes before the scaling",
         [&](AIArtHandle a) { return transformArt(a, c2, AIReal(30 * kDeg), 2, 1); },
         [&](AIRealPoint p) { return scale(turn(p, c2, 30 * kDeg), c2, 2, 1); }},
        {"transformArt: no turn, no scale", [&](AIArtHandle a) { return transformArt(a, c2, 0, 1, 1); },
         [](AIRealPoint p) { return p; }},
        {"transformArt_scale: a mirror in the vertical through (-3, 4)",
         [&](AIArtHandle a) { return transformArt_scale(a, c2, -1, 1); },
         [&](AIRealPoint p) { return scale(p, c2, -1, 1); }},
        {"transformArt_scaleTranslate: scaled about the centre, then moved",
         [&](AIArtHandle a) { return transformArt_scaleTranslate(a, c3, 3, AIReal(0.25), 5, -6); },
         [&](AIRealPoint p) {
             const AIRealPoint s = scale(p, c3, 3, 0.25);
             return pt(s.h + 5, s.v - 6);
         }},
        {"transformArt_A: a reflection across the line through (2, 3) at 30 degrees",
         [&](AIArtHandle a) { return transformArt_A(a, c3, AIReal(30 * kDeg)); },
         [&](AIRealPoint p) { return mirror(p, c3, 30 * kDeg); }},
        {"transformArt_B: a turn by -45 degrees about (2, 3)",
         [&](AIArtHandle a) { return transformArt_B(a, c3, AIReal(-45 * kDeg)); },
         [&](AIRealPoint p) { return turn(p, c3, -45 * kDeg); }},
        {"transformArt_C: a move", [](AIArtHandle a) { return transformArt_C(a, 3, -4); },
         [](AIRealPoint p) { return pt(p.h + 3, p.v - 4); }},
    };
    const double tolerance = kSinglePrecision ? 1e-4 : 1e-10;
    for (const Case& c : cases) {
        std::vector<std::vector<AIPathSegment>> before;
        for (AIArtHandle leaf : leaves)
            before.push_back(segs(leaf));
        ASSERT_EQ(c.run(group), 0) << c.name;
        for (std::size_t l = 0; l < leaves.size(); ++l) {
            const std::vector<AIPathSegment> after = segs(leaves[l]);
            ASSERT_EQ(after.size(), before[l].size());
            for (std::size_t i = 0; i < after.size(); ++i) {
                const AIPathSegment& b = before[l][i];
                EXPECT_TRUE(near(after[i].p, c.expected(b.p), tolerance) &&
                            near(after[i].in, c.expected(b.in), tolerance) &&
                            near(after[i].out, c.expected(b.out), tolerance))
                    << c.name << ": path " << l << " anchor " << i << ": " << show(after[i]);
            }
        }
        // Back to the start for the next case (the host's own undo is not what is tested here).
        for (std::size_t l = 0; l < leaves.size(); ++l)
            testdoc::setSegments(leaves[l], before[l]);
    }
}

TEST_F(QuorvelTransforms, TheFirstFailureStopsTheWalk)
{
    std::vector<std::vector<AIPathSegment>> before;
    for (AIArtHandle leaf : leaves)
        before.push_back(segs(leaf));
    // First child first: the inner group (topmost), then the compound path's two members, then
    // the first path. The second leaf refuses.
    host.failCall("AITransformArt.TransformArt", kInjected, 2);
    EXPECT_EQ(transformArt_C(group, 1, 1), kInjected);
    EXPECT_NE(show(segs(leaves[3])), show(before[3])) << "the inner group's path moved first";
    for (std::size_t l = 0; l < 3; ++l)
        EXPECT_EQ(show(segs(leaves[l])), show(before[l])) << "path " << l << " was not reached";

    // Even the identity goes to the host.
    host.failCall("AITransformArt.TransformArt", kInjected);
    EXPECT_EQ(transformArt(leaves[0], pt(5, 5), 0, 1, 1), kInjected);

    // A failed walk of the tree is answered as well.
    host.failCall("AIArt.GetArtFirstChild", kInjected);
    EXPECT_EQ(transformArt_B(group, pt(0, 0), 1), kInjected);
    host.failCall("AIArt.GetArtType", kInjected);
    EXPECT_EQ(transformArt_scale(group, pt(0, 0), 2, 2), kInjected);
}

} // namespace
} // namespace kvtest::quorvel
