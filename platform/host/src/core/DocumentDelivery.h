// The document's part in message delivery: undo contexts around messages, the update of dirty
// plugin art, and what the document has to tell the plug-in after each top-level message.
//
// The real host wraps every message in an undo context, rebuilds marked live objects when a message
// is over and tells its notifiers about selection and document changes. Here (design host.md §2-§4):
// - Every message, nested or not, opens a context while it runs; when it returns its changes join the
//   enclosing context. A top-level "AI Mouse Down" opens the press context instead, which stays open
//   until "AI Mouse Up" returns, so each drag step's UndoChanges returns to the state before the
//   mouse-down, mouse-down edits included. Top-level drags and the mouse-up open none. A mouse-down
//   that finds a press still open (no mouse-up came) closes the old press first; a run that ends
//   with a press open closes it, so no context outlives its run.
// - The outermost AppContext push outside a message opens a context and its pop closes it.
// - Dirty plugin art is updated after each top-level message, at every outermost AppContext pop and
//   inside AppIdle: in pre-order, "AI Notify Edits" when the object's edit art changed, then
//   "AI Update", each a message of its own (so each in its own context). A non-zero "AI Notify Edits"
//   answer is the plug-in declining the edit: no "AI Update" follows. Whatever the answers, the
//   object is left clean. Rounds repeat while objects are marked, at most kMaxPluginArtRounds; past
//   that the error is logged and the remaining marks are cleared, so that two objects marking each
//   other cannot make every later message (a drag step, say) run all the rounds again.
// - The update messages belong to the flush that sends them: their own after-message duties wait
//   for it, so nothing is drawn or notified between two updates.
// - Just before the queued host notifications go out: the document's own (pattern editing, ruler
//   units) in the order it queued them, "AI Art Selection Changed Notifier" when the selection
//   fingerprint differs from the one last notified (art inside plugin art is not in it), and after a
//   top-level "AI Mouse Up" "AI Document Changed Notifier"; the host queue coalesces them. A newly
//   opened document's selection is its starting point, not a change (documentOpened()).
// - Gestures that change the document outside any message (the script's select, units, undo,
//   panel actions) end with afterGesture(), which runs the same duties.
// Commands for the script's `undo` are grouped by the session player, the one place that knows
// what a script step is.
#pragma once

#include "AITypes.h"

namespace khost {

// Updates more rounds than this mean objects keep marking each other.
constexpr int kMaxPluginArtRounds = 16;

// Delivery calls these around every message (PluginMain in between).
void messageStarts(const char* caller, const char* selector, bool topLevel);
void messageReturned(const char* caller, const char* selector, bool topLevel);
// Top-level messages sent now are part of a running flush duty, which does their after-message work.
bool flushHeld();

// The update of dirty plugin art (AppIdle and the outermost AppContext pop call it too).
void updateDirtyPluginArt();

// The after-message duties for a gesture that changed the document outside any message.
void afterGesture();

// The open document's selection, as it is now, is the starting point and not a change. Messages
// and flushes adopt a newly opened document by themselves; a gesture made outside any message
// before the first one (a script's first `select`) needs this first.
void documentOpened();

} // namespace khost
