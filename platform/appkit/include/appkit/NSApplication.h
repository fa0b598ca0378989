// NSApplication and NSApp: modal loops and sessions, the key window, action delivery.
//
// Real NSApplication runs the event loop. This one has no events of its own: a modal loop runs
// the scripted user's queued steps (see Testing.h).
// - runModalForWindow shows the window, makes it key and runs turns until stopped: each turn runs
//   the pending run-loop work, then the next queued step. With no step left the user "presses
//   Escape": the window's visible, enabled Escape button is clicked; if the loop still runs it ends
//   with -1001 and logs "appkit: modal '<title>' aborted: no step left". The window stays visible.
// - stopModalWithCode stops the innermost loop or session; stopModal gives -1000, abortModal
//   -1001; with no loop both are errors. runModalSession runs the pending work and at most one
//   step, answering the stop code or -1002 while the session runs. Loops and sessions nest.
// - runModalForWindow(nil) answers -1001 and beginModalSessionForWindow(nil) nil, both errors.
// - sendAction delivers to a target that answers the selector (NO otherwise); a nil target walks
//   from the key window's first responder: each view and its view controller, up the superviews,
//   the window, the window controller.
#pragma once

#include "appkit/NSWindow.h"

using NSModalResponse = NSInteger;
constexpr NSModalResponse NSModalResponseStop = -1000;
constexpr NSModalResponse NSModalResponseAbort = -1001;
constexpr NSModalResponse NSModalResponseContinue = -1002;
constexpr NSModalResponse NSModalResponseOK = 1;
constexpr NSModalResponse NSModalResponseCancel = 0;
constexpr NSModalResponse NSRunStoppedResponse = NSModalResponseStop;
constexpr NSModalResponse NSRunAbortedResponse = NSModalResponseAbort;
constexpr NSModalResponse NSRunContinuesResponse = NSModalResponseContinue;

struct NSModalSessionRecord;
using NSModalSession = NSModalSessionRecord*;

class APPKIT_API NSApplication : public NSResponder {
    NS_CLASS(NSApplication, NSResponder)

    static NSApplication* sharedApplication();

    NSModalResponse runModalForWindow(NSWindow* window);
    void stopModal();
    void stopModalWithCode(NSModalResponse code);
    void abortModal();
    NSModalSession beginModalSessionForWindow(NSWindow* window);
    NSModalResponse runModalSession(NSModalSession session);
    void endModalSession(NSModalSession session);

    NSWindow* modalWindow() const;
    NSWindow* keyWindow() const;
    NSEvent* currentEvent() const;
    BOOL sendAction(SEL action, NSObject* target, NSObject* sender);
};

#define NSApp (::NSApplication::sharedApplication())
