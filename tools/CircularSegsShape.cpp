// Arc Edit's geometry on the copies of the anchors around the pressed one (see the header).
#include "tools/CircularSegsShape.h"

#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"

#include <algorithm>
#include <cmath>

const double (&proxCircleRatioT)[kCircleRatioT2Count] = circleRatioT2;

namespace {

using plane::Vec;
using plane::angle;
using plane::kPi;
using plane::kTwoPi;
using plane::samePoint;
using plane::vec;

constexpr int kHalfCircleEntry = 36; // proxCircleRatioT's entry for 180 degrees
constexpr int kLastArcInterval = 35; // the last interval of 5 degrees the table interpolates in
constexpr double kEntriesPerRadian = 36.0 / kPi;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kTableStepDegrees = 5.0;

// The handle length of a half circle over `chord`, the diameter.
double halfCircleHandle(double chord)
{
    return chord * 0.5 * kCircleRatioT2Scale * proxCircleRatioT[kHalfCircleEntry];
}

// An angle difference as an angle between two directions: 0..π.
double foldedToHalfTurn(double difference)
{
    double d = std::fabs(difference);
    return d > kPi ? kTwoPi - d : d;
}

void setPoint(AIRealPoint& p, Vec v) { p = plane::point(v); }

// Turns the point about the centre by `radians`: moved to the origin, turned, moved back.
void turnAbout(AIRealPoint& p, const AIRealPoint& centre, double radians)
{
    const Vec c = vec(centre);
    plane::Affine m = plane::translation(-c.x, -c.y);
    m = plane::then(m, plane::rotation(radians));
    m = plane::then(m, plane::translation(c.x, c.y));
    p = plane::apply(m, p);
}

bool countsAsCorner(const AIPathSegment& s, ai::int16 index, const ArcNeighbourhood& hood)
{
    const bool openEnd = !hood.closed && (index == 0 || index == hood.count - 1);
    return s.corner || samePoint(s.in, s.p) || samePoint(s.out, s.p) || openEnd;
}

// The roles of one side of K: the neighbour, the anchor beyond it and the neighbour on K's other
// side; towards P K's in handle and P's out handle face each other, towards N K's out handle and
// N's in handle.
struct ArcSide {
    ArcRole nearRole, farRole, otherRole;
    bool towardPrev;
};
constexpr ArcSide kSideP{kArcP, kArcPP, kArcN, true};
constexpr ArcSide kSideN{kArcN, kArcNN, kArcP, false};

AIRealPoint& kHandle(AIPathSegment& k, const ArcSide& side) { return side.towardPrev ? k.in : k.out; }
AIRealPoint& facingK(AIPathSegment& near, const ArcSide& side) { return side.towardPrev ? near.out : near.in; }
AIRealPoint& awayFromK(AIPathSegment& near, const ArcSide& side) { return side.towardPrev ? near.in : near.out; }

// One side of K (K already at c, `oldK` where it was). False when the neighbour lies on c.
bool rebuildSide(ArcNeighbourhood& hood, const ArcSide& side, Vec c, Vec oldK)
{
    AIPathSegment& k = hood[kArcK];
    if (!hood.has(side.nearRole)) {
        setPoint(kHandle(k, side), c);
        return true;
    }
    AIPathSegment& near = hood[side.nearRole];
    const bool nearSmooth = !near.corner;
    const bool farExists = hood.has(side.farRole);
    const Vec nearP = vec(near.p);

    // The pivot: the third point of the circle the arc from the neighbour to c lies on.
    bool straight = false;
    Vec pivot;
    if (!hood.has(side.otherRole) || k.corner) {
        if (nearSmooth && farExists)
            pivot = vec(hood[side.farRole].p);
        else
            straight = true;
    } else {
        pivot = vec(hood[side.otherRole].p);
    }
    // Also a straight side refuses a neighbour on c: K would lie on it, a segment of no length.
    const double chord = plane::length(c - nearP);
    if (chord < kArcEditMinChord)
        return false;
    if (straight) {
        setPoint(kHandle(k, side), c);
        facingK(near, side) = near.p;
        return true;
    }
    const double phi = angle(nearP - pivot) - angle(c - pivot);
    // How far the neighbour's tangent turns as K moves from oldK to c.
    double theta = 0;
    if (nearSmooth && farExists) {
        const Vec farP = vec(hood[side.farRole].p);
        theta = (angle(nearP - c) - angle(farP - c)) - (angle(nearP - oldK) - angle(farP - oldK));
    } else {
        theta = 2 * (angle(c - nearP) - angle(oldK - nearP)) - phi;
    }

    const double guess = kArcEditChordHandleFactor * chord;
    setPoint(kHandle(k, side), plane::polar(c, guess, angle(nearP - c) - phi));
    const double nearDirection =
        near.corner ? angle(c - nearP) + phi : angle(vec(facingK(near, side)) - nearP) + theta;
    setPoint(facingK(near, side), plane::polar(nearP, guess, nearDirection));
    if (side.towardPrev)
        proximateCircularSeg(near, k);
    else
        proximateCircularSeg(k, near);

    if (nearSmooth) {
        turnAbout(awayFromK(near, side), near.p, theta);
        // A corner beyond turns the other way, keeping the segment between them near an arc; the
        // segment beyond a corner neighbour is none of this edit's.
        if (farExists && hood[side.farRole].corner) {
            AIPathSegment& far = hood[side.farRole];
            turnAbout(facingK(far, side), far.p, -theta);
        }
    }
    return true;
}

// A two-anchor path: a straight back-and-forth segment, or the circle over K and the other anchor.
bool rebuildTwoAnchors(ArcNeighbourhood& hood, Vec c)
{
    AIPathSegment& k = hood[kArcK];
    AIPathSegment& o = hood[kArcN];
    const Vec op = vec(o.p);
    const double d = plane::length(c - op);
    if (d < kArcEditMinChord)
        return false;
    setPoint(k.p, c);
    if (!hood.closed || (k.corner && o.corner)) {
        k.in = k.out = k.p;
        o.in = o.out = o.p;
        k.corner = o.corner = true;
        return true;
    }
    const double handle = halfCircleHandle(d);
    const double a = angle(c - op);
    setPoint(k.in, plane::polar(c, handle, a + kPi / 2));
    setPoint(o.out, plane::polar(op, handle, a + kPi / 2));
    setPoint(k.out, plane::polar(c, handle, a - kPi / 2));
    setPoint(o.in, plane::polar(op, handle, a - kPi / 2));
    return true;
}

} // namespace

void proximateCircularSeg(AIPathSegment& start, AIPathSegment& end)
{
    // The tangent lines, each from its base through its second point.
    const bool startOut = !samePoint(start.out, start.p);
    const bool endIn = !samePoint(end.in, end.p);
    const AIRealPoint baseS = startOut ? start.p : start.in;
    const AIRealPoint secondS = startOut ? start.out : start.p;
    const AIRealPoint baseE = endIn ? end.p : end.out;
    const AIRealPoint secondE = endIn ? end.in : end.p;
    // An anchor with both handles on it has no tangent to fit.
    if (samePoint(baseS, secondS) || samePoint(baseE, secondE))
        return;

    AIRealPoint normalS{AIReal(secondS.h - baseS.h), AIReal(secondS.v - baseS.v)};
    AIRealPoint normalE{AIReal(secondE.h - baseE.h), AIReal(secondE.v - baseE.v)};
    rotatePoint90(normalS, true);
    rotatePoint90(normalE, false);
    const AIRealPoint normalEndS{AIReal(baseS.h + normalS.h), AIReal(baseS.v + normalS.v)};
    const AIRealPoint normalEndE{AIReal(baseE.h + normalE.h), AIReal(baseE.v + normalE.v)};

    double handle = 0, directionS = 0, directionE = 0;
    AIRealPoint centre{}, meet{};
    // Tangents that the slope test finds parallel while their normals are not meet nowhere the
    // sweep could be measured from: they get the half circle's handles too.
    const bool parallel =
        !lineIntersect(baseS, normalEndS, baseE, normalEndE, centre) || !lineIntersect(baseS, secondS, baseE, secondE, meet);
    if (parallel) {
        handle = halfCircleHandle(plane::length(vec(baseS) - vec(baseE)));
        directionS = angle(vec(secondS) - vec(baseS));
        directionE = angle(vec(secondE) - vec(baseE));
    } else {
        const Vec c = vec(centre), m = vec(meet);
        const double toMeet = angle(m - c);
        double sweep = foldedToHalfTurn(toMeet - angle(vec(baseS) - c)) + foldedToHalfTurn(toMeet - angle(vec(baseE) - c));
        if (sweep < kArcEditMinSweep)
            return;
        sweep = foldedToHalfTurn(sweep);
        const int entry = std::min(int(sweep * kEntriesPerRadian), kLastArcInterval);
        const double f = (sweep * kDegreesPerRadian - kTableStepDegrees * entry) / kTableStepDegrees;
        const double radius = (plane::length(vec(start.p) - vec(end.p)) / 2) / std::sin(sweep / 2);
        handle = radius * kCircleRatioT2Scale * ((1 - f) * proxCircleRatioT[entry] + f * proxCircleRatioT[entry + 1]);
        directionS = angle(m - vec(baseS));
        directionE = angle(m - vec(baseE));
    }

    // Each handle keeps pointing the way the anchor's handle line pointed.
    const Vec presentS = startOut ? vec(start.out) - vec(start.p) : vec(start.p) - vec(start.in);
    const Vec presentE = endIn ? vec(end.in) - vec(end.p) : vec(end.p) - vec(end.out);
    if (checkNearAntiDir(AIReal(directionS), AIReal(angle(presentS))))
        directionS += kPi;
    if (checkNearAntiDir(AIReal(directionE), AIReal(angle(presentE))))
        directionE += kPi;
    setPoint(start.out, plane::polar(vec(start.p), handle, directionS));
    setPoint(end.in, plane::polar(vec(end.p), handle, directionE));
}

bool arcNeighbourhoodOf(ai::int16 count, bool closed, ai::int16 k, ArcNeighbourhood& hood)
{
    hood = ArcNeighbourhood{};
    if (count < 2 || k < 0 || k >= count)
        return false;
    hood.count = count;
    hood.closed = closed;
    auto assign = [&hood](ArcRole role, int index) {
        hood.index[role] = ai::int16(index);
        for (int s = 0; s < hood.slots; ++s) {
            if (hood.slotIndex[s] == index) {
                hood.slot[role] = s;
                return;
            }
        }
        hood.slotIndex[hood.slots] = ai::int16(index);
        hood.slot[role] = hood.slots++;
    };
    assign(kArcK, k);
    if (count == 2) {
        assign(kArcN, 1 - k);
        return true;
    }
    for (int role = kArcPP; role < kArcRoles; ++role) {
        if (role == kArcK)
            continue;
        int index = k + role - kArcK;
        if (closed)
            index = (index + count) % count;
        else if (index < 0 || index >= count)
            continue;
        assign(ArcRole(role), index);
    }
    return true;
}

bool circularArcsAround(ArcNeighbourhood& hood, const AIRealPoint& to, bool toggle)
{
    for (int s = 0; s < hood.slots; ++s)
        hood.copy[s].corner = countsAsCorner(hood.copy[s], hood.slotIndex[s], hood);
    AIPathSegment& k = hood[kArcK];
    const ai::int16 kIndex = hood.index[kArcK];
    const bool openEnd = !hood.closed && (kIndex == 0 || kIndex == hood.count - 1);
    if (toggle && !openEnd)
        k.corner = !k.corner;

    const Vec c = vec(to);
    if (hood.count == 2)
        return rebuildTwoAnchors(hood, c);
    const Vec oldK = vec(k.p);
    setPoint(k.p, c);
    return rebuildSide(hood, kSideP, c, oldK) && rebuildSide(hood, kSideN, c, oldK);
}
