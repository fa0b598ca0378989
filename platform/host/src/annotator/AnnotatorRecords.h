// The annotator drawing's records for one run (the host state's extension), shared by the drawer
// suite and the flush that sends "AI Draw". See khost/TestingAnnotator.h for the rules.
#pragma once

#include "khost/TestingAnnotator.h"

#include <cstdint>
#include <vector>

namespace khost::annotator {

struct Records {
    std::vector<DrawCall> calls;
    std::vector<Draw> draws;
    std::vector<Invalidation> invalidations; // those already taken from the core's pending list
    std::uint64_t liveDrawer = 0;            // serial of the drawer of the "AI Draw" running, 0 none
    int redrawsSeen = 0;                     // RedrawDocument count at the last round
};

Records& records();

} // namespace khost::annotator
