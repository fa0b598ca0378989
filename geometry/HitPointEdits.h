// Anchor deletion, insertion and smoothing at a tool's hit.
//
// A hit record names a path (its object) and, by part, an anchor (0), one of its handles (1 out,
// 2 in) or a segment (3). The segment index is the anchor's for parts 0-2; for a segment it is
// the index of the segment's end anchor, so the segment runs from anchor index - 1 to anchor
// index, and index 0 on a closed path names the closing segment from the last anchor to anchor 0.
//
// Every routine answers the host's result code: 0 on success, else the first failure, passed up
// unchanged. A record without a hit answers 0 and changes nothing. A segment index that names no
// segment of the path answers 'PARM' and changes nothing.
#pragma once

#include "AITypes.h"

// Deletes the hit anchor. A path of fewer than two anchors is disposed of whole, and then the
// record is reset to no hit (initHitData): the routines that read it later in the same press see
// the path gone and do nothing.
AIErr delHitPoint(AIToolHitData* hit);

// Inserts a smooth anchor into the hit segment at the record's t (taken within 0..1). On a
// straight segment the new anchor is the hit point with both handles on it; on a curve the
// segment is split by de Casteljau, so the two new segments trace the old one. On the closing
// segment of a closed path the new anchor becomes the last. A record of another part than a
// segment answers 'PARM'. When a later write fails after the anchor went in, the anchor is
// taken out again and the neighbours' handles restored before the failure is answered.
AIErr addHitPoint(const AIToolHitData* hit);

// Smooths the anchor of the hit segment nearer to the hit (the start anchor for t below 0.5, its
// out-handle turning; else the end anchor, its in-handle turning). A handle lying on its anchor
// is first pulled out a third of the way towards the segment's other control point, when the
// anchor has a neighbour on its other side. The turned handle keeps its length and is laid
// opposite the anchor's other handle or, when that lies on the anchor, opposite the neighbour's
// near control point; the anchor becomes smooth. Without either direction the anchor is marked
// a corner. A handle on its anchor is left alone (answer 0). Records of other parts change
// nothing.
AIErr smoothPoint_t(const AIToolHitData* hit);

// The same for a handle hit (parts 1 and 2): the hit handle's anchor is smoothed, the hit handle
// turning, without the pull-out step. Records of other parts change nothing.
AIErr smoothPoint_inout(const AIToolHitData* hit);
