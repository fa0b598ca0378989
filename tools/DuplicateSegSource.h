// What the four transfer tools (Segment Duplication, Parallelization, Segment Insertion, Path
// Insertion) share: reading and writing the two anchors of one segment, the source they pick
// with Shift+Option, and their mouse functions, which differ only in the transfer routine.
//
// The source is the hit record kept in toolHitData; pathInProgressState is its valid flag (1
// after a pick, 0 without a source). Tool selection clears the flag, so a source lives while its
// tool stays selected and its path exists. A target is a segment of a selected path; every drag
// step undoes the previous one and transfers onto the segment under the cursor afresh.
#pragma once

#include "AIMessages.h"

// ---- One segment of a path

// A segment numbered by its end anchor (segment k runs from anchor k-1 to anchor k; segment 0 of
// a closed path is the closing one, from the last anchor to anchor 0), read with both anchors.
struct SegmentPair {
    ai::int16 count = 0;     // anchors of the path
    bool closed = false;
    ai::int16 start = -1;    // index of anchor A, the segment's start
    ai::int16 end = -1;      // index of anchor B, its end
    AIPathSegment a{}, b{};  // A and B with their handles
};

// The anchor indexes of segment `index` of a path of `count` anchors; false for fewer than two
// anchors or an index that names no segment (an open path's 0, anything at or beyond count). A
// kept hit may name a segment its path no longer has, after edits since the hit was taken.
bool segmentAnchors(ai::int16 count, bool closed, ai::int16 index, ai::int16* start, ai::int16* end);

// Reads the segment into *pair; *found stays false, with 0 answered, when segmentAnchors refuses.
AIErr readSegmentPair(AIArtHandle path, ai::int16 index, SegmentPair* pair, bool* found);

// Marks A and B corner anchors and writes both back.
AIErr writeSegmentPair(AIArtHandle path, SegmentPair& pair);

// ---- The transfer tools' press

// A transfer: the kept source, the clicked target segment and whether Shift is held. Answers 0,
// also when the paths do not allow it (nothing changed then), or the first host error.
using TransferRoutine = AIErr (*)(const AIToolHitData& source, const AIToolHitData& target, bool shift);

struct TransferTool {
    TransferRoutine transfer;
    // Path Insertion's mouse-down pick also takes an anchor of the source path.
    bool pickAnchorAtDown;
};

// True while a source is kept and its path is still a path of the document.
bool transferSourceValid();

AIErr transferMouseDown(const TransferTool& tool, AIToolMessage* message);
AIErr transferMouseDrag(const TransferTool& tool, AIToolMessage* message);
AIErr transferMouseUp(const TransferTool& tool, AIToolMessage* message);
