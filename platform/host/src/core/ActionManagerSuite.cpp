// "AI Action Manager Suite": recordable action events, their parameter types and values.
//
// Types and values are host objects counted by the run ("actionTypes", "actionValues" in
// Host::mark()); a handle of a deleted one answers 'HND?'. RegisterActionEvent copies the type's
// keys into the event's record; a used event name answers 'PARM'. Values hold boolean, real (with
// its unit) and enumerated entries by key: a missing key reads 'KEY?', another type 'TYP?', the
// output untouched; a set replaces any entry. RecordActionEvent keeps a copy of the value (the
// session's `action` command plays the last one back). InRecordMode is a switch, off by default.
// PlayActionEvent (CS6) acts on the document and is assigned by the document model.
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SharedSuiteTables.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

// The tag ActionSetEnumerated puts on its entries. The two getters ask only for booleans and
// reals, so an entry with this tag answers kWrongTypeErr through them.
constexpr ai::uint32 kEnumeratedType = 'enum';

// Answers the stored key list itself, not a copy, so ActionSetTypeKey edits the type through it.
// Null means the handle's serial is not in the map, which callers turn into kBadHandleErr. The
// pointer must not be kept past a DeleteActionParamType of the same type.
std::vector<ActionKeyRecord>* typeOf(AIActionParamTypeRef type)
{
    auto& types = state().actionTypes;
    auto it = types.find(coreSerial(type, CoreHandleKind::ActionType));
    return it == types.end() ? nullptr : &it->second;
}

ActionValue* valueOf(AIActionParamValueRef value)
{
    auto& values = state().actionValues;
    auto it = values.find(coreSerial(value, CoreHandleKind::ActionValue));
    return it == values.end() ? nullptr : &it->second;
}

AIErr NewActionParamType(AIActionParamTypeRef* type)
{
    if (AIErr e = injectedFault("AIActionManager.NewActionParamType"))
        return e;
    if (type == nullptr)
        return kBadParameterErr;
    HostState& s = state();
    // Types and values draw from one counter, and deleting gives no number back: a type made at 5
    // leaves 6 for the next value, and a stale handle to 5 cannot match a later object.
    const std::uint64_t serial = s.nextActionSerial++;
    // Indexing alone creates the empty key list. Without it typeOf would not find the handle given
    // out below.
    s.actionTypes[serial];
    *type = coreHandle<AIActionParamTypeRef>(CoreHandleKind::ActionType, serial);
    return kNoErr;
}

AIErr DeleteActionParamType(AIActionParamTypeRef type)
{
    if (AIErr e = injectedFault("AIActionManager.DeleteActionParamType"))
        return e;
    // The erase count does the lookup and the deletion in one step: a second delete of the same
    // handle removes 0 entries and is refused.
    if (state().actionTypes.erase(coreSerial(type, CoreHandleKind::ActionType)) == 0)
        return kBadHandleErr;
    return kNoErr;
}

AIErr ActionSetTypeKey(AIActionParamTypeRef type, ActionParamKeyID key, AIUStr name, ActionParamTypeID valueType,
                       AIBoolean show)
{
    if (AIErr e = injectedFault("AIActionManager.ActionSetTypeKey"))
        return e;
    auto* keys = typeOf(type);
    if (keys == nullptr)
        return kBadHandleErr;
    ActionKeyRecord rec{key, ustrToUtf8(name), valueType, show != 0};
    for (auto& k : *keys)
        if (k.key == key) {
            // A key set twice keeps its place and takes the new name, value type and show flag
            // together. Setting A, B, then A again leaves two records, A first, so keys stay
            // unique within a type.
            k = rec;
            return kNoErr;
        }
    keys->push_back(rec);
    return kNoErr;
}

AIErr RegisterActionEvent(const char* eventName, AIUStr localizedName, ai::int32 version, SPPluginRef plugin,
                          AIActionParamTypeRef type)
{
    if (AIErr e = injectedFault("AIActionManager.RegisterActionEvent"))
        return e;
    if (eventName == nullptr)
        return kBadParameterErr;
    HostState& s = state();
    if (plugin != s.pluginRef)
        return kBadHandleErr;
    auto* keys = typeOf(type);
    if (keys == nullptr)
        return kBadHandleErr;
    // The scan comes before anything is stored, so a refused duplicate leaves the first
    // registration as it was.
    for (const auto& ev : s.registrations.actionEvents)
        if (ev.event == eventName)
            return kBadParameterErr;
    // Because the keys are copied, the plug-in may change or delete its type afterwards without
    // affecting the registered event.
    s.registrations.actionEvents.push_back({eventName, ustrToUtf8(localizedName), version, *keys});
    return kNoErr;
}

AIBoolean InRecordMode()
{
    return state().inRecordMode;
}

AIErr NewActionParamValue(AIActionParamValueRef* value)
{
    if (AIErr e = injectedFault("AIActionManager.NewActionParamValue"))
        return e;
    if (value == nullptr)
        return kBadParameterErr;
    HostState& s = state();
    const std::uint64_t serial = s.nextActionSerial++;
    s.actionValues[serial];
    *value = coreHandle<AIActionParamValueRef>(CoreHandleKind::ActionValue, serial);
    return kNoErr;
}

AIErr DeleteActionParamValue(AIActionParamValueRef value)
{
    if (AIErr e = injectedFault("AIActionManager.DeleteActionParamValue"))
        return e;
    if (state().actionValues.erase(coreSerial(value, CoreHandleKind::ActionValue)) == 0)
        return kBadHandleErr;
    return kNoErr;
}

// The common end of the setters, which build a complete entry first. Nothing is stored when a
// fault is injected or the handle is dead.
AIErr setEntry(const char* op, AIActionParamValueRef value, ActionParamKeyID key, const ActionValue::Entry& entry)
{
    if (AIErr e = injectedFault(op))
        return e;
    ActionValue* v = valueOf(value);
    if (v == nullptr)
        return kBadHandleErr;
    // The whole entry is overwritten, so no unit or name survives from an earlier one. After a
    // real and then a boolean under one key, ActionGetReal answers kWrongTypeErr.
    v->entries[key] = entry;
    return kNoErr;
}

// The common start of the getters. It checks the handle, then the key, then the type, and writes
// out only on success. The pointer leads into the stored value, so callers read it at once.
AIErr getEntry(const char* op, AIActionParamValueRef value, ActionParamKeyID key, ai::uint32 type,
               const ActionValue::Entry** out)
{
    if (AIErr e = injectedFault(op))
        return e;
    const ActionValue* v = valueOf(value);
    if (v == nullptr)
        return kBadHandleErr;
    auto it = v->entries.find(key);
    if (it == v->entries.end())
        return kNoSuchKeyErr;
    // Types must match exactly; a stored real is not converted for a boolean read.
    if (it->second.type != type)
        return kWrongTypeErr;
    *out = &it->second;
    return kNoErr;
}

AIErr ActionSetBoolean(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean b)
{
    ActionValue::Entry e;
    e.type = actionTypeBool;
    e.boolean = b != 0;
    return setEntry("AIActionManager.ActionSetBoolean", value, key, e);
}

// The unit is kept beside the number without converting it; ActionGetReal hands back the number
// alone.
AIErr ActionSetRealUnit(AIActionParamValueRef value, ActionParamKeyID key, ai::uint32 unit, AIReal r)
{
    ActionValue::Entry e;
    e.type = actionTypeReal;
    e.real = r;
    e.unit = unit;
    return setEntry("AIActionManager.ActionSetRealUnit", value, key, e);
}

AIErr ActionGetBoolean(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean* b)
{
    // This check precedes the injected fault, which sits in getEntry, so a null output answers
    // kBadParameterErr even when a fault is set for this call.
    if (b == nullptr)
        return kBadParameterErr;
    const ActionValue::Entry* e = nullptr;
    if (AIErr err = getEntry("AIActionManager.ActionGetBoolean", value, key, actionTypeBool, &e))
        return err;
    *b = e->boolean;
    return kNoErr;
}

AIErr ActionGetReal(AIActionParamValueRef value, ActionParamKeyID key, AIReal* r)
{
    if (r == nullptr)
        return kBadParameterErr;
    const ActionValue::Entry* e = nullptr;
    if (AIErr err = getEntry("AIActionManager.ActionGetReal", value, key, actionTypeReal, &e))
        return err;
    *r = e->real;
    return kNoErr;
}

AIErr RecordActionEvent(const char* eventName, ai::int32 dialogStatus, AIActionParamValueRef value)
{
    if (AIErr e = injectedFault("AIActionManager.RecordActionEvent"))
        return e;
    if (eventName == nullptr)
        return kBadParameterErr;
    const ActionValue* v = valueOf(value);
    if (v == nullptr)
        return kBadHandleErr;
    // Each call appends, so the list keeps recording order. The copied value lets the plug-in
    // delete its own right after recording. The event name is not looked up among the registered
    // events.
    state().recordedActions.push_back({eventName, dialogStatus, *v});
    return kNoErr;
}

AIErr ActionSetEnumerated(AIActionParamValueRef value, ActionParamKeyID key, AIUStr name, ai::int32 index)
{
    ActionValue::Entry e;
    e.type = kEnumeratedType;
    e.name = ustrToUtf8(name);
    e.index = index;
    return setEntry("AIActionManager.ActionSetEnumerated", value, key, e);
}

AIErr PlayActionEvent(const char*, ai::int32, AIActionParamValueRef)
{
    if (AIErr e = injectedFault("AIActionManager.PlayActionEvent"))
        return e;
    logError("AIActionManager.PlayActionEvent is not served yet");
    return kNotImplementedErr;
}

// A count of zero adds no entry, so a run that deleted all its types and values shows neither
// name.
void countActionObjects(Counts& c)
{
    if (auto n = state().actionTypes.size())
        c["actionTypes"] = (long long)n;
    if (auto n = state().actionValues.size())
        c["actionValues"] = (long long)n;
}
KH_COUNT_SOURCE(&countActionObjects);

} // namespace

// Not const, unlike the suite tables that stay fixed, because the PlayActionEvent slot is assigned
// elsewhere. The entries are positional and must follow the member order of AIActionManagerSuite.
AIActionManagerSuite gActionManagerSuite = {
    &NewActionParamType, &DeleteActionParamType, &ActionSetTypeKey,  &RegisterActionEvent, &InRecordMode,
    &NewActionParamValue, &DeleteActionParamValue, &ActionSetBoolean, &ActionSetRealUnit,  &ActionGetBoolean,
    &ActionGetReal,      &RecordActionEvent,     &ActionSetEnumerated, &PlayActionEvent,
};

KH_SUITE(kAIActionManagerSuite, (SuiteVersions{1004, 1005, 1005, 1005}), &gActionManagerSuite);

} // namespace khost
