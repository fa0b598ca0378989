// Message delivery: the one road from the host to the plug-in's PluginMain.
//
// Every message record gets its common part filled here (check word, plug-in, the globals the
// plug-in left last time, the basic suite), is recorded in Host::messages() and, when it is a
// top-level message (none in progress), is followed by the flush: the AfterTopLevelMessage hooks
// in their order, among them the delivery of queued host notifications. Each message runs in an
// undo context of its own, a press in one context from mouse-down to mouse-up, and top-level
// messages a flush duty sends while it holds the flush (plugin-art updates) leave their
// after-message work to it (DocumentDelivery.h).
//
// Host notifications are queued and coalesced by type (a type already waiting is not queued
// again), then sent in first-queued order, one "AI Notify" per registration of the type in
// registration order, never inside a message: each is a top-level message of its own, and
// notifications its flush queues are sent in the same round. The plug-in's own broadcasts
// (AINotifierSuite::Notify) are delivered at once, inside the call.
// Without a loaded plug-in nothing is delivered and every message answers 0.
#pragma once

#include "AIMessages.h"

#include <string>

namespace khost {

AIErr deliver(const char* caller, const char* selector, SPMessageData* record);
bool insideMessage();

void queueNotification(const std::string& type);
// Sends the queue now; does nothing inside a message or while already sending.
void deliverQueuedNotifications();
// The plug-in's broadcast: at once to every registration of the type.
AIErr broadcast(const char* type, void* data);

} // namespace khost
