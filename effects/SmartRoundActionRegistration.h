// The registration of the recordable action event of Smart Rounding at start-up.
//
// Start-up registers the event before any action object exists, so the registration stands on
// its own; the action object that records and plays the event uses the same event name and keys.
#pragma once

#include "AIMessages.h"
#include "AIRegistrationSuites.h"

constexpr char kSmartRoundActionEvent[] = "ZLK_SmartRound_Action";
constexpr ai::int32 kSmartRoundActionVersion = 1;

// The six parameter keys of the event, in the order they are registered.
struct SmartRoundActionKey {
    ActionParamKeyID key;
    ActionParamTypeID type;
    const char* label;
};
constexpr int kSmartRoundActionKeyCount = 6;
extern const SmartRoundActionKey kSmartRoundActionKeys[kSmartRoundActionKeyCount];

// Registers "ZLK_SmartRound_Action", version 1, with its six keys; 0 when the host offers no
// action manager. Answers the first failing host code.
AIErr registerSmartRoundAction(SPInterfaceMessage* message);
