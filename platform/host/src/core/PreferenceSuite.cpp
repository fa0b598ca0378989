// "AI Preference Suite": boolean, point and real preferences by (prefix, suffix).
//
// Values live in the run's preference map (Preferences.h: read at start, written at shut-down).
// A missing key answers 'KEY?', one of another type 'TYP?', both with the output untouched (the
// plug-in keeps its default). A put replaces any type. "UIPreferences/appScaleFactor" (no prefix)
// reads 1.0 unless a test or the file set it.
#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "Preferences.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

constexpr char kAppScaleFactorKey[] = "UIPreferences/appScaleFactor";
constexpr double kDefaultAppScaleFactor = 1.0;

AIErr find(const char* prefix, const char* suffix, PrefValue::Type type, const PrefValue** out)
{
    if (suffix == nullptr)
        return kBadParameterErr;
    const auto& prefs = state().prefs;
    auto it = prefs.find(preferenceKey(prefix, suffix));
    if (it == prefs.end())
        return kNoSuchKeyErr;
    if (it->second.type != type)
        return kWrongTypeErr;
    *out = &it->second;
    return kNoErr;
}

AIErr GetBooleanPreference(const char* prefix, const char* suffix, AIBoolean* value)
{
    if (AIErr e = injectedFault("AIPreference.GetBooleanPreference"))
        return e;
    if (value == nullptr)
        return kBadParameterErr;
    const PrefValue* p = nullptr;
    if (AIErr e = find(prefix, suffix, PrefValue::Type::Boolean, &p))
        return e;
    *value = p->boolean;
    return kNoErr;
}

AIErr PutBooleanPreference(const char* prefix, const char* suffix, AIBoolean value)
{
    if (AIErr e = injectedFault("AIPreference.PutBooleanPreference"))
        return e;
    if (suffix == nullptr)
        return kBadParameterErr;
    PrefValue v;
    v.type = PrefValue::Type::Boolean;
    v.boolean = value != 0;
    state().prefs[preferenceKey(prefix, suffix)] = v;
    return kNoErr;
}

AIErr GetPointPreference(const char* prefix, const char* suffix, AIPoint* value)
{
    if (AIErr e = injectedFault("AIPreference.GetPointPreference"))
        return e;
    if (value == nullptr)
        return kBadParameterErr;
    const PrefValue* p = nullptr;
    if (AIErr e = find(prefix, suffix, PrefValue::Type::Point, &p))
        return e;
    *value = p->point;
    return kNoErr;
}

AIErr PutPointPreference(const char* prefix, const char* suffix, const AIPoint* value)
{
    if (AIErr e = injectedFault("AIPreference.PutPointPreference"))
        return e;
    if (suffix == nullptr || value == nullptr)
        return kBadParameterErr;
    PrefValue v;
    v.type = PrefValue::Type::Point;
    v.point = *value;
    state().prefs[preferenceKey(prefix, suffix)] = v;
    return kNoErr;
}

AIErr GetRealPreference(const char* prefix, const char* suffix, AIReal* value)
{
    if (AIErr e = injectedFault("AIPreference.GetRealPreference"))
        return e;
    if (value == nullptr)
        return kBadParameterErr;
    const PrefValue* p = nullptr;
    AIErr e = find(prefix, suffix, PrefValue::Type::Real, &p);
    if (e == kNoSuchKeyErr && preferenceKey(prefix, suffix) == kAppScaleFactorKey) {
        *value = AIReal(kDefaultAppScaleFactor);
        return kNoErr;
    }
    if (e)
        return e;
    *value = AIReal(p->real);
    return kNoErr;
}

const AIPreferenceSuite kPreferenceSuite = {&GetBooleanPreference, &PutBooleanPreference, &GetPointPreference,
                                            &PutPointPreference, &GetRealPreference};

KH_SUITE(kAIPreferenceSuite, (SuiteVersions{1005, 1006, 1006, 1006}), &kPreferenceSuite);

} // namespace

} // namespace khost
