// Private copies of the shared path routines (see the header: each stands for a routine of the
// shared geometry module and goes when that module lands).
#include "effects/smartround/SharedPathRoutines.h"

#include "core/KelvaraSuites.h"

#include <cmath>

namespace smartRound::shared {

namespace {
// Below this difference in x a line counts as vertical, and below this difference of slopes two
// lines count as parallel.
constexpr double kLineTolerance = 0.001;
} // namespace

bool isNearRealPoints(const AIRealPoint& a, const AIRealPoint& b, double tolerance)
{
    // Each axis is tested alone and the limit is inclusive, so this is a square, not a circle:
    // points 3 apart in x and 4 in y pass a tolerance of 4 although they are 5 apart.
    return std::fabs(double(a.h) - double(b.h)) <= tolerance && std::fabs(double(a.v) - double(b.v)) <= tolerance;
}

void rotatePoint90(AIRealPoint& p, bool clockwise)
{
    // Both coordinates are copied first because the point is rotated in place. With y up, (1,0)
    // becomes (0,-1) clockwise and (0,1) otherwise.
    const AIReal x = p.h;
    const AIReal y = p.v;
    if (clockwise) {
        p.h = y;
        p.v = -x;
    } else {
        p.h = -y;
        p.v = x;
    }
}

// Treats the point pairs as endless lines, so the crossing may lie outside both segments. Answers
// false when the lines count as parallel.
bool lineIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3,
                   const AIRealPoint& p4, AIRealPoint& out)
{
    const double dx1 = double(p2.h) - double(p1.h);
    const double dx2 = double(p4.h) - double(p3.h);
    const bool firstVertical = std::fabs(dx1) < kLineTolerance;
    const bool secondVertical = std::fabs(dx2) < kLineTolerance;
    // A vertical line gets a placeholder slope of 0; the branches below handle it before that
    // slope could be used as a real one.
    const double m1 = firstVertical ? 0.0 : (double(p2.v) - double(p1.v)) / dx1;
    const double m2 = secondVertical ? 0.0 : (double(p4.v) - double(p3.v)) / dx2;
    if (firstVertical) {
        // out.h is written before the parallel test, so with two vertical lines the answer is
        // false yet out has changed. The other false answer leaves out alone.
        out.h = p2.h;
        if (secondVertical)
            return false;
        out.v = AIReal((double(p2.h) - double(p3.h)) * m2 + double(p3.v));
        return true;
    }
    if (secondVertical) {
        out.h = p4.h;
        // A nearly level first line gives its own height directly instead of multiplying a tiny
        // slope over a long distance.
        out.v = std::fabs(m1) < kLineTolerance ? p2.v : AIReal(double(p1.v) + m1 * (double(p4.h) - double(p1.h)));
        return true;
    }
    if (std::fabs(m1 - m2) < kLineTolerance)
        return false;
    // Setting both line equations equal and solving for x. A line through (0,0) with slope 1 and
    // one through (0,4) with slope -1 give 4 / 2 = 2, and the first line then gives y = 2.
    const double x = (double(p3.v) + double(p1.h) * m1 - double(p1.v) - double(p3.h) * m2) / (m1 - m2);
    out.h = AIReal(x);
    out.v = AIReal((x - double(p1.h)) * m1 + double(p1.v));
    return true;
}

// The end entries are 0 and those between rise steadily. The size comes from the constant, so a
// missing entry would compile and leave an extra zero at the end.
const double circleRatioT2[kCircleRatioT2Count] = {
    0.0,
    0.026337860466194254,
    0.052694551796464435,
    0.0790903533828923,
    0.1055440960895538,
    0.13208004276054672,
    0.15872245623996895,
    0.18549777216392704,
    0.21243713388454652,
    0.23957530607396763,
    0.2669488640643378,
    0.29459981516782646,
    0.3225708909606058,
    0.3509131520548818,
    0.37967403774284575,
    0.40891004061672526,
    0.4386718591567249,
    0.46901779661507975,
    0.5000003621320015,
    0.5314721679828958,
    0.5633600635034678,
    0.5957513225060693,
    0.6287563952511458,
    0.6624781272271119,
    0.6970063271703295,
    0.7324239233091332,
    0.7688294155479202,
    0.806302835059013,
    0.8449147975826965,
    0.884775029115413,
    0.9259537832654456,
    0.9685658558772575,
    1.0127140924392632,
    1.0585013384398774,
    1.1060641176436505,
    1.1555411266071418,
    1.207118501179102,
    0.0,
};

// On success the caller owns the list and must dispose of it with MdMemoryDisposeHandle; on
// failure the outputs stay null and 0. With firstOnly, count still covers every match, but
// anchorTotal covers just the first.
AIErr get_selection2(AIArtHandle*** list, ai::int32* count, ai::int32* anchorTotal, bool firstOnly)
{
    *list = nullptr;
    *count = 0;
    *anchorTotal = 0;
    const AIMatchingArtSpec specs[] = {
        {kPathArt, kArtSelected, kArtSelected},
        {kMysteryPathArt, kArtSelected, kArtSelected},
    };
    AIArtHandle** matches = nullptr;
    ai::int32 found = 0;
    AIErr err = sAIMatchingArt->GetMatchingArt(specs, ai::int16(sizeof specs / sizeof specs[0]), &matches, &found);
    if (err)
        return err;
    // A handle can come back even with no matches, so it is released before the empty selection is
    // reported.
    if (found <= 0 || !matches) {
        if (matches)
            sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
        return kNoSelectionErr;
    }
    ai::int32 total = 0;
    for (ai::int32 i = 0; i < found; ++i) {
        ai::int16 type = kUnknownArt;
        err = sAIArt->GetArtType((*matches)[i], &type);
        // Art that is not a plain path stays in the list and the count but adds no anchors.
        if (!err && type == kPathArt) {
            ai::int16 anchors = 0;
            err = sAIPath->GetPathSegmentCount((*matches)[i], &anchors);
            // Summed in 32 bits, because many paths together can pass the 16-bit count of a single
            // one.
            total += anchors;
        }
        if (err || firstOnly)
            break;
    }
    // The list is handed over only after the count succeeds, so a failure here must release it.
    if (err) {
        sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
        return err;
    }
    *list = matches;
    *count = found;
    *anchorTotal = total;
    return kNoErr;
}

AIErr GetPathStyle_zlk(AIArtHandle art, AIPathStyle* style, AIBoolean* hasAdvancedFill)
{
    // The host's result code goes back unchanged, so callers must check it before using the style.
    return sAIPathStyle->GetPathStyle(art, style, hasAdvancedFill);
}

} // namespace smartRound::shared
