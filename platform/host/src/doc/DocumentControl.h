// What the rest of the host calls on the document model: the open document, undo contexts and
// commands, and what message delivery observes after each message.
//
// Contexts are journal marks (host design §2): message delivery opens one when "AI Mouse Down"
// starts (closed once "AI Mouse Up" returns), around every other message, and for the outermost
// AppContext push outside a message. Closing one joins its changes to the enclosing context.
// Contexts are counted even without a document, so a document opened inside one starts with the
// same depth. Commands group changes for the script's `undo`; they nest (only the outermost
// counts) and the last kMaxUndoCommands can be taken back.
#pragma once

#include "doc/Document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace khost::doc {

// The open document, or null.
Document* current();
// Closes any open document and opens an empty one.
Document& openDocument(const DocumentSetup& setup);
void closeDocument();

void openContext();
void closeContext();
int contextDepth();
// UndoChanges: back to the innermost open context (nothing open or nothing changed: nothing).
void undoChanges();

void beginCommand();
void endCommand();
// The script's `undo`: reverts the last command; false when there is none (or one still runs).
bool undoCommand();

// Message delivery compares these before and after a message: the selection notifier is due when
// the fingerprint differs from the one last notified. 0 without a document.
std::uint64_t selectionFingerprint();
std::uint64_t changeSerial();
// Host notifications the document queued ("AI Art Pattern Changed Notifier", ruler units), oldest first.
std::vector<std::string> takeNotifications();
// RedrawDocument calls since the document opened.
int redrawCount();
// The end of a top-level message: hit references die.
void endOfMessage();

// Script and test gestures.
void setZoom(double zoom);                // 'PARM'-free: a zoom that is not positive and finite is ignored
AIErr setRulerUnits(ai::int16 units);     // journaled; queues the ruler-units notifier; 'PARM' outside 0..5
void leavePatternEditing();               // clears the mode and queues the pattern notifier

} // namespace khost::doc
