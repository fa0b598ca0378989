/*
 * Carries messages to the plug-in's PluginMain, and turns queued host notifications and the
 * plug-in's broadcasts into such messages. Both notification paths look up the registrations of a
 * type and end in deliver(), which brackets the call with messageStarts and messageReturned and
 * keeps the nesting depth in HostState. A top-level call finishes with the AfterTopLevelMessage
 * hooks, one of which flushes the queue. That flush calls deliver() again, so the flushing flag
 * keeps it from starting inside itself.
 */
#include "Delivery.h"

#include "CoreHandles.h"
#include "DocumentDelivery.h"
#include "HostServices.h"
#include "HostState.h"

#include <algorithm>
#include <cstring>

namespace khost {

namespace {

// A flush sends types while they keep coming; past this many, notifications queue each other.
constexpr int kMaxNotificationsPerFlush = 64;

AIErr notifyOne(std::size_t notifier, const std::string& type, void* data, bool hasData)
{
    HostState& s = state();
    // Copy the type: the registration list may grow during the message.
    const std::string owner = s.registrations.notifiers[notifier].owner;
    const std::string typeText = type;
    AINotifierMessage m{};
    m.notifier = indexHandle<AINotifierHandle>(CoreHandleKind::Notifier, notifier);
    m.type = typeText.c_str();
    m.notifyData = data;
    NotificationRecord rec;
    rec.type = type;
    rec.hasData = hasData;
    if (hasData && data)
        rec.data = static_cast<const char*>(data);
    rec.receiver = owner;
    // Read before deliver() appends its record: with 5 messages recorded, this is 5, the index the
    // notification's own message gets unless a BeforeTopLevelMessage hook sends one first.
    rec.messageIndex = s.messages.size();
    s.notifications.push_back(rec);
    return deliver(kCallerAINotify, kSelectorAINotify, &m.d);
}

// Answers indexes collected up front, so a registration added while they are being served neither
// disturbs the loop nor receives this notification.
std::vector<std::size_t> notifiersOf(const std::string& type)
{
    std::vector<std::size_t> out;
    const auto& list = state().registrations.notifiers;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].type == type)
            out.push_back(i);
    return out;
}

void flushNotifications()
{
    deliverQueuedNotifications();
}

KH_HOOK(HostEvent::AfterTopLevelMessage, kFlushNotifications, &flushNotifications);

} // namespace

bool insideMessage()
{
    return state().depth > 0;
}

AIErr deliver(const char* caller, const char* selector, SPMessageData* record)
{
    HostState& s = state();
    if (s.pluginMain == nullptr || record == nullptr)
        return kNoErr;
    const bool topLevel = s.depth == 0;
    if (topLevel)
        runHooks(HostEvent::BeforeTopLevelMessage);

    record->SPCheck = kSPValidSPMessageData;
    record->self = s.pluginRef;
    record->globals = s.globals;
    record->basic = &s.basic;

    // Kept as an index, not a reference: nested messages append to the same vector and may move
    // its elements.
    const std::size_t index = s.messages.size();
    s.messages.push_back({index, caller, selector, 0, s.depth});
    const int contextsBefore = s.contextDepth;
    messageStarts(caller, selector, topLevel);
    ++s.depth;
    // This answer stands when an exception leaves PluginMain; the catch lets the depth and the
    // undo context still be unwound below.
    AIErr answer = kCantHappenErr;
    try {
        answer = s.pluginMain(caller, selector, record);
    } catch (...) {
        logError(std::string("an exception left PluginMain on \"") + caller + "\"/\"" + selector + "\"");
    }
    --s.depth;
    messageReturned(caller, selector, topLevel);
    // The state may have been replaced only by a new Host, which a plug-in cannot make.
    HostState& after = state();
    after.messages[index].answer = answer;
    after.globals = record->globals;
    if (after.contextDepth != contextsBefore) {
        logError(std::string("AppContext pushes and pops do not balance in \"") + caller + "\"/\"" + selector +
                 "\"");
        // Restoring the old depth keeps one message's imbalance from being reported again by the
        // messages around or after it.
        after.contextDepth = contextsBefore;
    }
    if (topLevel && !flushHeld())
        runHooks(HostEvent::AfterTopLevelMessage);
    return answer;
}

void queueNotification(const std::string& type)
{
    auto& q = state().queued;
    if (std::find(q.begin(), q.end(), type) == q.end())
        q.push_back(type);
}

void deliverQueuedNotifications()
{
    HostState& s = state();
    if (s.depth > 0 || s.flushing)
        return;
    s.flushing = true;
    for (int round = 0; !s.queued.empty(); ++round) {
        // Rounds count types, not registrations: 64 types go out, and a 65th still waiting is
        // dropped with the rest.
        if (round == kMaxNotificationsPerFlush) {
            logError("host notifications keep coming: \"" + s.queued.front() + "\" dropped with the rest");
            s.queued.clear();
            break;
        }
        const std::string type = s.queued.front();
        // Removed before it is sent, so the same type queued again during its own delivery is not
        // coalesced away.
        s.queued.erase(s.queued.begin());
        for (std::size_t n : notifiersOf(type))
            notifyOne(n, type, nullptr, false);
    }
    s.flushing = false;
}

AIErr broadcast(const char* type, void* data)
{
    if (type == nullptr)
        return kBadParameterErr;
    for (std::size_t n : notifiersOf(type))
        notifyOne(n, type, data, true); // the senders take no answer back
    return kNoErr;
}

} // namespace khost

