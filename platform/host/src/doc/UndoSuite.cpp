// "AI Undo Suite": UndoChanges takes the document back to the innermost open context.
#include "AIArtSuites.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

namespace khost::doc {
namespace {

AIErr UndoChanges()
{
    KH_FAULT("AIUndo.UndoChanges");
    undoChanges();
    return kNoErr;
}

const AIUndoSuite kUndoSuite = {UndoChanges};

} // namespace

const AIUndoSuite* undoSuite()
{
    return &kUndoSuite;
}

KH_SUITE(kAIUndoSuite, (khost::SuiteVersions{1006, 1007, 1007, 1007}), &kUndoSuite);

} // namespace khost::doc
