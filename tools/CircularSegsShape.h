// Arc Edit's geometry: an anchor moved to a new point, the two segments that meet there rebuilt as
// circular arcs through its neighbours, on copies of at most five anchors (no host calls).
//
// The anchors around the pressed one K are PP and P (two and one before it) and N and NN (one and
// two after it), wrapping round a closed path and missing beyond the ends of an open one. An
// anchor counts as a corner when its corner flag is set, when a handle lies on it, or when it ends
// an open path; that decision is stored in the copies' corner flags before anything else.
// - A smooth K keeps both arcs on the one circle through P, the new point and N.
// - A corner K gives each side its own circle: through the anchor beyond a smooth neighbour (PP
//   or NN), or a straight segment to a corner neighbour.
// - A smooth neighbour turns its handles with its tangent, and a corner anchor beyond it turns
//   its facing handle the other way, so that segment stays close to an arc too.
// The handle lengths come from the circular-arc table proxCircleRatioT (proximateCircularSeg).
#pragma once

#include "AITypes.h"

#include "geometry/ArcRatioTables.h"

// This module's arc handle table: entry i for an arc of 5·i degrees (0..180), then a closing 0;
// times kCircleRatioT2Scale and the radius it is the handle length. The very values of
// circleRatioT2.
extern const double (&proxCircleRatioT)[kCircleRatioT2Count];

// A neighbour nearer to the new point than this leaves the path as it was.
constexpr double kArcEditMinChord = 0.001;
// The first guess of both handles of a rebuilt arc, times the chord, before proximateCircularSeg
// sets the true length.
constexpr double kArcEditChordHandleFactor = 0.3905243168358726;
// Arcs that turn by less than this (a tenth of a degree) keep their first-guess handles.
constexpr double kArcEditMinSweep = 0.0017453292519943296;

// Gives the segment from `start` to `end` the handles of the circular arc tangent to the two
// anchors' handle lines: start's out handle line (or the line from its in handle through it when
// the out handle lies on it) and end's in handle line (likewise). Changes start.out and end.in
// only, and keeps each pointing the way it pointed (within a right angle). Lines whose normals
// are parallel get the handles of a half circle; an arc of less than kArcEditMinSweep, or an
// anchor whose handles both lie on it, is left alone.
void proximateCircularSeg(AIPathSegment& start, AIPathSegment& end);

// The anchors around K, by role.
enum ArcRole : int { kArcPP, kArcP, kArcK, kArcN, kArcNN, kArcRoles };

// Copies of the anchors around K. On a closed path of three or four anchors two roles name one
// anchor (PP is N and NN is P, or PP is NN): they share one copy, so an edit of one is the
// other's too, and each anchor is written once.
struct ArcNeighbourhood {
    ai::int16 count = 0; // anchors of the path
    bool closed = false;
    ai::int16 index[kArcRoles] = {-1, -1, -1, -1, -1}; // -1: missing
    int slot[kArcRoles] = {-1, -1, -1, -1, -1};        // the copy a role uses
    int slots = 0;
    ai::int16 slotIndex[kArcRoles] = {};
    AIPathSegment copy[kArcRoles] = {};
    AIPathSegment read[kArcRoles] = {}; // as read, to tell the changed anchors

    bool has(ArcRole role) const { return index[role] >= 0; }
    AIPathSegment& operator[](ArcRole role) { return copy[slot[role]]; }
};

// The roles' anchor indexes round anchor k of a path of `count` anchors and their copies' slots
// (a two-anchor path has only K and the other anchor, in role N). False for a path of fewer than
// two anchors or an index outside it. The copies are the caller's to read in.
bool arcNeighbourhoodOf(ai::int16 count, bool closed, ai::int16 k, ArcNeighbourhood& hood);

// Rebuilds the copies for K moved to `to`, with `toggle` switching K between smooth and corner
// first (not at the ends of an open path). False when the path is to stay as it was (a neighbour
// closer than kArcEditMinChord to `to`); the copies are then not to be written.
bool circularArcsAround(ArcNeighbourhood& hood, const AIRealPoint& to, bool toggle);
