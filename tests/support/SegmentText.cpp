// Segment text and comparison (see the header).
#include "support/SegmentText.h"

#include <sstream>

namespace kvtest {

std::string show(const AIRealPoint& p)
{
    std::ostringstream out;
    // The stream's default of six digits would print 1234.567 as 1234.57 and hide small
    // differences in a failure message.
    out.precision(10);
    out << "(" << p.h << ", " << p.v << ")";
    return out.str();
}

std::string show(const std::vector<AIPathSegment>& segs)
{
    std::string text;
    for (const AIPathSegment& s : segs)
        text += "  p " + show(s.p) + " in " + show(s.in) + " out " + show(s.out) + (s.corner ? " corner\n" : "\n");
    return text;
}

bool sameSegments(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b)
{
    // Checked first, so that the loop may index b with a's positions.
    if (a.size() != b.size())
        return false;
    // There is no tolerance, so two lists can print alike through show() and still differ here.
    // Corner flags are compared as truth values.
    auto same = [](const AIRealPoint& x, const AIRealPoint& y) { return x.h == y.h && x.v == y.v; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i].p, b[i].p) || !same(a[i].in, b[i].in) || !same(a[i].out, b[i].out) ||
            bool(a[i].corner) != bool(b[i].corner))
            return false;
    return true;
}

} // namespace kvtest
