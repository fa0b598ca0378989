// The shared-routine tests' fixture and helpers.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"

#include <sstream>

namespace kvtest::quorvel {

namespace {

// Builds the host, suites and document a test runs on, and compares the host's counts before and
// after it to catch leaks. The constructor starts the host and binds the suites to it, SetUp
// records the handle count, the test body runs, and TearDown calls clean(), which measures against
// that record. The show overloads turn points and anchors into text, for failure messages and for
// comparing whole paths.
khost::HostConfig hostOnly()
{
    khost::HostConfig config;
    config.root = freshRoot("quorvel");
    config.bundle = "";
    return config;
}

long long memoryHandles(const khost::Host& host)
{
    const khost::Counts counts = host.mark();
    const auto it = counts.find("memoryHandles");
    return it == counts.end() ? 0 : it->second;
}

} // namespace

std::string show(const AIRealPoint& p)
{
    std::ostringstream out;
    out.precision(10);
    out << "(" << p.h << ", " << p.v << ")";
    return out.str();
}

std::string show(const AIPathSegment& s)
{
    return "{p " + show(s.p) + " in " + show(s.in) + " out " + show(s.out) + (s.corner ? " corner}" : " smooth}");
}

std::string show(const std::vector<AIPathSegment>& segs)
{
    std::string text;
    for (const AIPathSegment& s : segs)
        text += show(s) + "\n";
    return text;
}

AIRealPoint cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    const double u = 1 - t;
    // The Bernstein weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return pt(a * s.p.h + b * s.out.h + c * e.in.h + d * e.p.h, a * s.p.v + b * s.out.v + c * e.in.v + d * e.p.v);
}

AIToolHitData hitOf(AIArtHandle path, ai::int16 part, ai::int16 segment, AIRealPoint point, double t)
{
    AIToolHitData hit{};
    hit.hit = true;
    hit.object = path;
    hit.part = part;
    hit.segment = segment;
    hit.point = point;
    hit.t = AIReal(t);
    return hit;
}

QuorvelTest::QuorvelTest() : host(hostOnly()), suites(host.basicSuite())
{
    khost::testdoc::open();
}

QuorvelTest::~QuorvelTest()
{
    // Runs before the members are destroyed, so the host is still alive here.
    khost::testdoc::close();
}

void QuorvelTest::SetUp()
{
    ASSERT_EQ(suites.status(), 0) << "a required suite is not served";
    // Taken after the suites are bound, so handles already held by then do not count as left
    // behind by the test.
    baseHandles = memoryHandles(host);
}

void QuorvelTest::TearDown()
{
    EXPECT_TRUE(clean());
}

AIToolHitData QuorvelTest::hitAt(AIRealPoint where, ai::int32 request)
{
    AIHitRef ref = nullptr;
    AIToolHitData data{};
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(sAIHitTest->HitTest(nullptr, &where, request, &ref), 0);
    EXPECT_EQ(sAIHitTest->GetHitData(ref, &data), 0);
    return data;
}

::testing::AssertionResult QuorvelTest::clean() const
{
    const std::size_t blocks = host.liveBlocks();
    const long long handles = memoryHandles(host) - baseHandles;
    if (blocks == 0 && handles == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << blocks << " working block(s) and " << handles
                                         << " memory handle(s) left behind";
}

} // namespace kvtest::quorvel
