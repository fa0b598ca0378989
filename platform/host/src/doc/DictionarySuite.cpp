// "AI Dictionary Suite": typed entries of the document's dictionaries.
#include "AIRegistrationSuites.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

namespace khost::doc {
namespace {

// The handle is judged before the key: a closed document or an unknown ref answers kBadHandleErr
// even when the key is null too. With a null key dict is already set, so callers must go by the
// returned code, not by the pointer.
AIErr resolveDictionary(AIDictionaryRef ref, const char* key, Dictionary*& dict)
{
    Document* doc = current();
    dict = doc ? doc->dictionary(ref) : nullptr;
    if (!dict)
        return kBadHandleErr;
    return key ? kNoErr : kBadParameterErr;
}

// T picks the alternative of DictionaryValue that getEntry looks for, so it must be exactly one of
// those types. An entry of another type fails without touching *value.
template <class T>
AIErr get(const char* operation, AIDictionaryRef ref, const char* key, T* value)
{
    KH_FAULT(operation);
    Dictionary* dict;
    if (AIErr e = resolveDictionary(ref, key, dict))
        return e;
    if (!value)
        return kBadParameterErr;
    return getEntry(*dict, key, *value);
}

template <class T>
AIErr set(const char* operation, AIDictionaryRef ref, const char* key, T value)
{
    KH_FAULT(operation);
    Dictionary* dict;
    if (AIErr e = resolveDictionary(ref, key, dict))
        return e;
    // current() needs no test here, since resolveDictionary succeeds only with a document open.
    current()->setDictionaryEntry(dict, key, DictionaryValue{value});
    return kNoErr;
}

// The result has no room for an error, so an injected fault, a bad ref and a null key all read as
// not known. An entry of any type counts.
AIBoolean IsKnown(AIDictionaryRef ref, const char* key)
{
    if (khost::injectedFault("AIDictionary.IsKnown"))
        return false;
    Dictionary* dict;
    if (resolveDictionary(ref, key, dict))
        return false;
    return dict->entries.count(key) != 0;
}

AIErr GetRealEntry(AIDictionaryRef d, const char* key, AIReal* v)
{
    return get("AIDictionary.GetRealEntry", d, key, v);
}
AIErr SetRealEntry(AIDictionaryRef d, const char* key, AIReal v)
{
    return set("AIDictionary.SetRealEntry", d, key, v);
}
AIErr GetBooleanEntry(AIDictionaryRef d, const char* key, AIBoolean* v)
{
    // AIBoolean is not what the dictionary stores, so the entry is read into a bool first. A null
    // v is passed on as null for get to refuse, and *v is written only on success.
    bool b = false;
    AIErr e = get("AIDictionary.GetBooleanEntry", d, key, v ? &b : nullptr);
    if (!e)
        *v = b;
    return e;
}
AIErr SetBooleanEntry(AIDictionaryRef d, const char* key, AIBoolean v)
{
    // The comparison makes a bool, so a 2 is stored as true.
    return set("AIDictionary.SetBooleanEntry", d, key, v != 0);
}
AIErr GetIntegerEntry(AIDictionaryRef d, const char* key, ai::int32* v)
{
    return get("AIDictionary.GetIntegerEntry", d, key, v);
}
AIErr SetIntegerEntry(AIDictionaryRef d, const char* key, ai::int32 v)
{
    return set("AIDictionary.SetIntegerEntry", d, key, v);
}

const AIDictionarySuite kDictionarySuite = {IsKnown,         GetRealEntry,    SetRealEntry,   GetBooleanEntry,
                                            SetBooleanEntry, GetIntegerEntry, SetIntegerEntry};

} // namespace

const AIDictionarySuite* dictionarySuite()
{
    return &kDictionarySuite;
}

KH_SUITE(kAIDictionarySuite, (khost::SuiteVersions{1007, 1008, 1008, 1008}), &kDictionarySuite);

} // namespace khost::doc
