// The oval fillets' shape routines and mouse functions (see the header).
#include "tools/OvalCorner.h"

#include "core/KelvaraGlobals.h"
#include "tools/RectCorner.h"
#include "tools/ToolModules.h"

namespace {

// Binds two tool numbers to one shared corner controller. Each CornerPress record joins a tool
// index, its shape routine and a callback on that tool's parameters, and the mouse functions pass
// the record on. Both shape routines run shapeRectCorner, differing only in the parameters and
// anchor function they supply.
constexpr ai::int16 kOvalFilletTool = 12;
constexpr ai::int16 kRevOvalFilletTool = 13;

// The callback captures nothing and reads g when it is called, so building this record at load
// time does not need the globals block to exist.
const CornerPress kOvalPress{kOvalFilletTool, &ovalCorner, true,
                             [] { keepRectCornerLengths(g->ovalCornerParams); }};
const CornerPress kRevOvalPress{kRevOvalFilletTool, &revOvalCorner, true,
                                [] { keepRectCornerLengths(g->revOvalCornerParams); }};

} // namespace

AIErr ovalCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs)
{
    return shapeRectCorner(path, firstIndex, secondIndex, equalLegs, g->ovalCornerParams, &ovalCornerAnchors, true);
}

AIErr revOvalCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs)
{
    return shapeRectCorner(path, firstIndex, secondIndex, equalLegs, g->revOvalCornerParams, &revOvalCornerAnchors,
                           true);
}

AIErr ovalCorner_mDown(AIToolMessage* message) { return cornerMouseDown(kOvalPress, message); }
AIErr ovalCorner_mDrag(AIToolMessage* message) { return cornerMouseDrag(kOvalPress, message); }
AIErr ovalCorner_mUp(AIToolMessage* message) { return cornerMouseUp(kOvalPress, message); }

// All three steps of a press must pass the same record.
AIErr reOvalCorner_mDown(AIToolMessage* message) { return cornerMouseDown(kRevOvalPress, message); }
AIErr reOvalCorner_mDrag(AIToolMessage* message) { return cornerMouseDrag(kRevOvalPress, message); }
AIErr reOvalCorner_mUp(AIToolMessage* message) { return cornerMouseUp(kRevOvalPress, message); }
