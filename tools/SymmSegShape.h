// The symmetric shapes of Symmetric Edit: a curve segment whose two inner handles are mirror
// images of each other about the perpendicular bisector of its chord.
//
// For a segment from anchor A (out handle HA) to anchor B (in handle HB) with chord c = |B - A| at
// direction phi, a handle is described by its length l and its signed angle sigma against the
// chord: HA = A + polar(l, phi + sigma), and its mirror image HB = B + polar(l, phi + pi - sigma).
// One handle leads (the one nearer the press, or the pressed one); the other is its mirror image.
// The length may be tied to a share of the chord and the angle fixed, in which case the handles
// bulge to the side of the chord where the cursor is. Pure functions: no host calls.
#pragma once

#include "geometry/PlaneMath.h"

// A chord shorter than this has no direction to mirror about: the segment is left alone.
constexpr double kSymmSegMinChord = 1e-9;
// From this hit parameter on, a segment press leads with the end handle HB.
constexpr double kSymmSegEndLeadsFrom = 0.5;

struct SymmChord {
    plane::Vec a, b;
    double length = 0;    // c
    double direction = 0; // phi, the host's point angle of B - A
    plane::Affine mirror; // R: the reflection across the perpendicular bisector
};
SymmChord symmChord(plane::Vec a, plane::Vec b);

// An angle brought into -pi..pi (plus 2 pi below -pi, then minus 2 pi above pi).
double wrapSymmAngle(double radians);

// The signed angle of a start handle (against the chord at A) and of an end handle (at B).
double startHandleAngle(const SymmChord& chord, plane::Vec handle);
double endHandleAngle(const SymmChord& chord, plane::Vec handle);
plane::Vec startHandleAt(const SymmChord& chord, double length, double sigma);
plane::Vec endHandleAt(const SymmChord& chord, double length, double sigma);

// The fixed angle `alpha` signed to the side of the chord where `cursor` is.
double bulgeAngle(const SymmChord& chord, plane::Vec cursor, double alpha);

// What the panel ties: the handle length to a share of the chord, the angle to a fixed one.
struct SymmOptions {
    bool fixLength = false;
    double lenRatio = 0;
    bool fixAngle = false;
    double angle = 0; // radians
};

// A symmetric pair of handles and the leading handle's measure.
struct SymmHandles {
    plane::Vec startHandle, endHandle; // HA, HB
    double length = 0;                 // l
    double sigma = 0;                  // signed angle, wrapped into -pi..pi
};

// The segment form: the handles `ha`, `hb` as the path has them, the press at `t`, dragged by
// `offset` to `cursor`.
SymmHandles symmetricSegment(const SymmChord& chord, plane::Vec ha, plane::Vec hb, double t, plane::Vec offset,
                             plane::Vec cursor, const SymmOptions& options);

// The handle form: the pressed handle (the start anchor's out handle when `startHandle`, else the
// end anchor's in handle) put on `cursor`, then tied to what the options fix.
SymmHandles symmetricHandle(const SymmChord& chord, bool startHandle, plane::Vec cursor, const SymmOptions& options);

// The pick: the ratio and signed angle of a handle (at the start anchor when `startHandle`); a
// handle lying on its anchor measures 0 and 0.
struct SymmMeasure {
    double ratio = 0;
    double sigma = 0;
};
SymmMeasure measureHandle(const SymmChord& chord, bool startHandle, plane::Vec handle);
