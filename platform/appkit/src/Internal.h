// What the stand-in's sources share and the plug-in never sees: the error and log channels, the
// run-loop queue, the thread check and a few cross-class hooks.
#pragma once

#include "appkit/Runtime.h"

#include <functional>
#include <string>
#include <vector>

class NSWindow;
class NSView;
class NSEvent;
class NSBundle;

namespace appkit::detail {

// An error where Cocoa would raise: recorded for testing::errors() and logged as
// "appkit: error: <text>". The caller answers nil, NO or -1 and carries on.
void reportError(const std::string& text);
// One line for testing::log(), also written to standard error.
void logLine(const std::string& line);
std::vector<std::string>& logLines();
std::vector<std::string>& errorLines();

// Every class object that exists (for testing::liveObjects).
std::vector<Class*>& allClassObjects();

// False (with an error) when called from another thread than the one that loaded the stand-in.
bool onMainThread(const char* what);

// Work for the next run-loop turn; a turn runs what was queued before it began.
void enqueue(std::function<void()> work);
void runLoopTurn();
bool hasPendingWork();

// The application's bookkeeping of windows (Window.cpp, Application.cpp).
std::vector<NSWindow*>& allWindows();
void windowBecameVisible(NSWindow* w);
void windowBecameHidden(NSWindow* w);
void windowMadeKey(NSWindow* w);
bool windowIsKey(const NSWindow* w);
NSInteger nextWindowNumber();
void windowFreed(NSWindow* w);
void noteHistory(const std::string& entry);
std::vector<std::string>& windowHistoryLines();
NSWindow* windowWithNumber(NSInteger number);
// The innermost modal window's entry is stopped with -1001 when its window closes during the loop.
void modalWindowClosed(NSWindow* w);
bool isModalWindow(NSWindow* w);
bool modalLoopRunning();

// The scripted user's step state (User.cpp): its modifiers and event while a step runs.
NSUInteger stepModifierFlags();
NSUInteger testModifierFlags();
NSEvent* stepEvent();

// Used by the modal loops: runs the next queued step, or answers false when none is left.
bool runNextQueuedStep();
// Presses Escape for an empty queue: clicks the visible, enabled Escape button of w.
bool clickEscapeButton(NSWindow* w);

// Notification centre cleanup when an object is freed.
void forgetObserverAndObject(NSObject* o);

// Main screen and print info defaults (Screen.cpp, Print.cpp), restored by testing::reset().
void restoreMainScreen();
void restorePrintInfo();
void clearPasteboards();

// Shortest %g text of up to 17 digits that reads back equal.
std::string formatNumber(double v);
// The leading-number readers behind NSString's doubleValue and intValue.
double leadingDouble(const std::string& s);
NSInteger leadingInteger(const std::string& s);

// Real path, or the path itself when it does not exist.
std::string realPath(const std::string& path);
bool readFile(const std::string& path, std::string& bytes);

}  // namespace appkit::detail
