// Symmetric Edit's shapes (see the header).
#include "tools/SymmSegShape.h"

namespace {

using plane::kPi;
using plane::kTwoPi;
using plane::Vec;

// A retracted handle is pulled out this share of the way towards the segment's other end.
constexpr double kPullOutShare = 1.0 / 3.0;

// The comparison is exact, so a handle even slightly off its anchor does not count as retracted.
bool same(Vec a, Vec b) { return a.x == b.x && a.y == b.y; }

// The leading handle and its anchor, seen from either end of the chord.
struct Lead {
    // Must agree with `anchor`: true goes with chord.a, false with chord.b, since the angle and
    // placing helpers choose their end by this flag alone.
    bool atStart;
    Vec anchor;
};

double leadAngle(const SymmChord& chord, const Lead& lead, Vec handle)
{
    return lead.atStart ? startHandleAngle(chord, handle) : endHandleAngle(chord, handle);
}

Vec leadAt(const SymmChord& chord, const Lead& lead, double length, double sigma)
{
    return lead.atStart ? startHandleAt(chord, length, sigma) : endHandleAt(chord, length, sigma);
}

// The pair made of the leading handle and its mirror image.
SymmHandles pairOf(const SymmChord& chord, const Lead& lead, Vec handle, double length, double sigma)
{
    SymmHandles h;
    // One length and one sigma can describe both handles: a reflection keeps distances, and the
    // two angle measures are signed so that mirrored handles give the same value.
    const Vec image = plane::apply(chord.mirror, handle);
    h.startHandle = lead.atStart ? handle : image;
    h.endHandle = lead.atStart ? image : handle;
    h.length = length;
    h.sigma = wrapSymmAngle(sigma);
    return h;
}

// The leading handle, moved already, tied to what the options fix (neither fixed: as it is).
SymmHandles tiedPair(const SymmChord& chord, const Lead& lead, Vec handle, Vec cursor, const SymmOptions& options)
{
    // Measured before the handle is placed anew below, so a drag with only the angle fixed keeps
    // the dragged length.
    double length = plane::length(handle - lead.anchor);
    double sigma = 0;
    // Both callers hand the case of two fixed options to fixedPair first, so at most one option is
    // set here.
    if (options.fixLength) {
        length = options.lenRatio * chord.length;
        handle = plane::polar(lead.anchor, length, plane::angle(handle - lead.anchor));
        sigma = leadAngle(chord, lead, handle);
    } else if (options.fixAngle) {
        // The cursor decides only the sign of the fixed angle; the moved handle's own direction is
        // dropped.
        sigma = bulgeAngle(chord, cursor, options.angle);
        handle = leadAt(chord, lead, length, sigma);
    } else {
        sigma = leadAngle(chord, lead, handle);
    }
    return pairOf(chord, lead, handle, length, sigma);
}

// Both fixed: the shape depends only on the side of the cursor.
SymmHandles fixedPair(const SymmChord& chord, const Lead& lead, Vec cursor, const SymmOptions& options)
{
    const double length = options.lenRatio * chord.length;
    const double sigma = bulgeAngle(chord, cursor, options.angle);
    return pairOf(chord, lead, leadAt(chord, lead, length, sigma), length, sigma);
}

} // namespace

SymmChord symmChord(Vec a, Vec b)
{
    SymmChord chord;
    chord.a = a;
    chord.b = b;
    chord.length = plane::length(b - a);
    chord.direction = plane::angle(b - a);
    // The mirror line crosses the chord's midpoint at a right angle, so the reflection swaps a and
    // b.
    chord.mirror = plane::reflectionAcross((a + b) * 0.5, chord.direction + kPi / 2);
    return chord;
}

// Adds or takes away a single turn, which is enough for a difference of two point angles. With the
// chord at 170 degrees and a start handle at -170, the raw -340 becomes 20.
double wrapSymmAngle(double radians)
{
    if (radians < -kPi)
        radians += kTwoPi;
    if (radians > kPi)
        radians -= kTwoPi;
    return radians;
}

double startHandleAngle(const SymmChord& chord, Vec handle)
{
    return plane::angle(handle - chord.a) - chord.direction;
}

// Counted from the direction B to A, in the opposite sense to the start angle. With the chord at 0
// degrees, a start handle at 30 and an end handle at 150 both measure 30.
double endHandleAngle(const SymmChord& chord, Vec handle)
{
    return (chord.direction + kPi) - plane::angle(handle - chord.b);
}

Vec startHandleAt(const SymmChord& chord, double length, double sigma)
{
    return plane::polar(chord.a, length, chord.direction + sigma);
}

Vec endHandleAt(const SymmChord& chord, double length, double sigma)
{
    return plane::polar(chord.b, length, chord.direction + kPi - sigma);
}

double bulgeAngle(const SymmChord& chord, Vec cursor, double alpha)
{
    const double phi = chord.direction;
    const double psi = plane::angle(cursor - chord.a);
    // Point angles jump between pi and -pi, so the side that gets +alpha can fall into two ranges.
    // With phi at 90 degrees, a psi of 180 or -135 gives +alpha and 0 gives -alpha. A cursor on
    // the chord's own line gets +alpha in either branch.
    if (phi > 0 && phi <= kPi)
        return psi >= phi || psi <= phi - kPi ? alpha : -alpha;
    return psi < phi || psi > phi + kPi ? -alpha : alpha;
}

SymmHandles symmetricSegment(const SymmChord& chord, Vec ha, Vec hb, double t, Vec offset, Vec cursor,
                             const SymmOptions& options)
{
    const bool endLeads = t >= kSymmSegEndLeadsFrom;
    const Lead lead{!endLeads, endLeads ? chord.b : chord.a};
    if (options.fixLength && options.fixAngle)
        return fixedPair(chord, lead, cursor, options);

    const Vec startHandle = ha; // as read, before any pull-out
    if (same(ha, chord.a))
        ha = chord.a + (hb - chord.a) * kPullOutShare;
    // Needs the start handle as read. With both handles retracted on a chord from 0 to 9 they come
    // out at 3 and 6; using the pulled-out start handle would give 7 here.
    if (same(hb, chord.b))
        hb = chord.b + (startHandle - chord.b) * kPullOutShare;
    // The nearer the press to the leading end, the more of the drag its handle takes: t = 0.25
    // moves HA by three quarters of the offset, t = 0.5 moves HB by half.
    const Vec moved = endLeads ? hb + offset * t : ha + offset * (1.0 - t);
    return tiedPair(chord, lead, moved, cursor, options);
}

SymmHandles symmetricHandle(const SymmChord& chord, bool startHandle, Vec cursor, const SymmOptions& options)
{
    const Lead lead{startHandle, startHandle ? chord.a : chord.b};
    if (options.fixLength && options.fixAngle)
        return fixedPair(chord, lead, cursor, options);
    if (options.fixLength) {
        // The length is the chord's share, the direction the cursor's from the anchor.
        const double length = options.lenRatio * chord.length;
        const Vec handle = plane::polar(lead.anchor, length, plane::angle(cursor - lead.anchor));
        return pairOf(chord, lead, handle, length, leadAngle(chord, lead, handle));
    }
    // The cursor goes in twice, as the handle's new position and as the point that picks the bulge
    // side.
    return tiedPair(chord, lead, cursor, cursor, options);
}

SymmMeasure measureHandle(const SymmChord& chord, bool startHandle, Vec handle)
{
    const Vec anchor = startHandle ? chord.a : chord.b;
    // Must come before the division below; the empty result holds the zero defaults.
    if (same(handle, anchor) || chord.length < kSymmSegMinChord)
        return {};
    const double sigma = startHandle ? startHandleAngle(chord, handle) : endHandleAngle(chord, handle);
    // The ratio is the inverse of the lenRatio scaling: a handle 30 long on a chord of 100 gives
    // 0.3.
    return {plane::length(handle - anchor) / chord.length, wrapSymmAngle(sigma)};
}
