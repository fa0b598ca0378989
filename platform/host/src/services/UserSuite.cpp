// "AI User Suite": alerts and dialogs, cursors, number and length text, the display scale and
// the idle duty.
//
// The real host shows modal dialogs; this one asks khost::askUser, which records the question
// and answers it at once (the scripted user, else the responder, else OK for a plain alert and
// Cancel for the rest). Choices where the plug-in left room:
// - WarningAlert is not shown while the preference "DontShowAgain/<key>" is true; an answer with
//   "do not show again" ticked stores true there. Without a key it always shows.
// - OKCancelAlert's okIsDefault does not change the scripted default (Cancel).
// - GetInputFromUser shows the message and, on a line of its own, the label; the answer is cut
//   to maxChars UTF-16 units at a whole character (maxChars <= 0: no limit). Cancel answers
//   'STOP' and leaves the result alone; so does GetDirectoryDialog, which opens at the path
//   given and writes the chosen one back (an OK without a path keeps the path).
// - Input strings that are null read as empty; output strings must be live.
// - SetCursor knows the ids the plug-in's cursors use; a null manager or an unknown id answers
//   'PARM', a disposed manager 'HND?'; every call, refused or not, is in cursorLog().
// - Lengths are written and read in the ruler units of the current document (points without
//   one), with UnitText.h's fixed form.
#include "services/FilePaths.h"
#include "services/Precision.h"
#include "services/ServiceControls.h"
#include "services/Strings.h"
#include "services/UnitText.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"
#include "khost/Questions.h"

#include "services/Encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

namespace khost {
namespace {

constexpr std::uint64_t kCursorManagerIdBase = 0x4355'0000'0000ull;
constexpr const char* kDontShowPrefix = "DontShowAgain/";
constexpr const char* kOK = "OK";

// The cursor resources of the plug-in's bundle.
constexpr std::array<ai::int32, 9> kCursorIDs = {16020, 16021, 16022, 16501, 16502, 16504, 16505, 16510, 16511};

struct UserState {
    std::set<std::uint64_t> managers;
    std::uint64_t lastManager = kCursorManagerIdBase;
    std::vector<CursorRecord> cursors;
    AIReal displayScale = 1;
};

UserState& user() { return state().ext<UserState>(); }

RulerUnitsSource gRulerUnits = nullptr;
IdleHook& idleHook()
{
    static IdleHook hook;
    return hook;
}

// An input string's text: null reads as empty, an unknown handle fails.
bool inputText(AIUStr s, std::string& out)
{
    if (!s) {
        out.clear();
        return true;
    }
    const std::string* t = unicodeText(s);
    if (!t)
        return false;
    out = *t;
    return true;
}

// The longest prefix of whole characters within maxUnits UTF-16 units.
std::string cutToUnits(const std::string& text, ai::int32 maxUnits)
{
    if (maxUnits <= 0)
        return text;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t n = enc::sequenceAt(text, i, &cp);
        if (n == 0)
            n = 1;
        const std::size_t u = cp >= 0x10000 ? 2 : 1;
        if (units + u > std::size_t(maxUnits))
            return text.substr(0, i);
        units += u;
        i += n;
    }
    return text;
}

AIErr MessageAlert(AIUStr text)
{
    if (AIErr e = injectedFault("AIUser.MessageAlert"))
        return e;
    Question q;
    q.kind = QuestionKind::Alert;
    if (!inputText(text, q.text))
        return kBadHandleErr;
    askUser(q);
    return kNoErr;
}

AIErr OKCancelAlert(AIUStr text, AIBoolean /*okIsDefault*/, AIBoolean* ok)
{
    if (AIErr e = injectedFault("AIUser.OKCancelAlert"))
        return e;
    Question q;
    q.kind = QuestionKind::OkCancel;
    if (!inputText(text, q.text))
        return kBadHandleErr;
    if (!ok)
        return kBadParameterErr;
    *ok = askUser(q).button == kOK;
    return kNoErr;
}

AIErr WarningAlert(AIUStr text, const char* dontShowKey)
{
    if (AIErr e = injectedFault("AIUser.WarningAlert"))
        return e;
    Question q;
    q.kind = QuestionKind::Warning;
    if (!inputText(text, q.text))
        return kBadHandleErr;
    q.dontShowKey = dontShowKey ? dontShowKey : "";
    auto& prefs = state().prefs;
    const std::string prefKey = kDontShowPrefix + q.dontShowKey;
    if (!q.dontShowKey.empty()) {
        const auto it = prefs.find(prefKey);
        if (it != prefs.end() && it->second.type == PrefValue::Type::Boolean && it->second.boolean)
            return kNoErr;
    }
    const Answer a = askUser(q);
    if (a.dontShowAgain && !q.dontShowKey.empty()) {
        PrefValue v;
        v.type = PrefValue::Type::Boolean;
        v.boolean = true;
        prefs[prefKey] = v;
    }
    return kNoErr;
}

AIErr GetInputFromUser(AIUStr title, AIUStr message, AIUStr label, AIUStr proposed, ai::int32 maxChars,
                       AIUStr result)
{
    if (AIErr e = injectedFault("AIUser.GetInputFromUser"))
        return e;
    Question q;
    q.kind = QuestionKind::Input;
    std::string labelText;
    if (!inputText(title, q.title) || !inputText(message, q.text) || !inputText(label, labelText) ||
        !inputText(proposed, q.proposed))
        return kBadHandleErr;
    if (!result)
        return kBadParameterErr;
    if (!unicodeText(result))
        return kBadHandleErr;
    if (!labelText.empty())
        q.text += q.text.empty() ? labelText : "\n" + labelText;
    q.maxChars = maxChars;
    const Answer a = askUser(q);
    if (a.button != kOK)
        return kCanceledErr;
    return setUnicodeText(result, cutToUnits(a.text, maxChars));
}

AIErr GetDirectoryDialog(AIUStr title, AIFilePathRef inOut)
{
    if (AIErr e = injectedFault("AIUser.GetDirectoryDialog"))
        return e;
    Question q;
    q.kind = QuestionKind::Folder;
    if (!inputText(title, q.title))
        return kBadHandleErr;
    if (!inOut)
        return kBadParameterErr;
    const std::string* start = filePathText(inOut);
    if (!start)
        return kBadHandleErr;
    q.startPath = *start;
    const Answer a = askUser(q);
    if (a.button != kOK)
        return kCanceledErr;
    if (a.path.empty())
        return kNoErr;
    return setFilePathText(inOut, a.path);
}

AIErr CreateCursorResourceMgr(SPPluginRef /*plugin*/, AIResourceManagerHandle* manager)
{
    if (AIErr e = injectedFault("AIUser.CreateCursorResourceMgr"))
        return e;
    if (!manager)
        return kBadParameterErr;
    UserState& u = user();
    const std::uint64_t id = ++u.lastManager;
    u.managers.insert(id);
    *manager = reinterpret_cast<AIResourceManagerHandle>(static_cast<std::uintptr_t>(id));
    return kNoErr;
}

AIErr DisposeCursorResourceMgr(AIResourceManagerHandle manager)
{
    if (AIErr e = injectedFault("AIUser.DisposeCursorResourceMgr"))
        return e;
    return user().managers.erase(reinterpret_cast<std::uintptr_t>(manager)) ? kNoErr : kBadHandleErr;
}

AIErr SetCursor(ai::int32 cursorID, AIResourceManagerHandle manager)
{
    if (AIErr e = injectedFault("AIUser.SetCursor"))
        return e;
    UserState& u = user();
    AIErr answer = kNoErr;
    if (!manager || std::find(kCursorIDs.begin(), kCursorIDs.end(), cursorID) == kCursorIDs.end())
        answer = kBadParameterErr;
    else if (!u.managers.count(reinterpret_cast<std::uintptr_t>(manager)))
        answer = kBadHandleErr;
    u.cursors.push_back({cursorID, manager, answer});
    return answer;
}

AIErr IUAIRealToString(AIReal value, ai::int16 precision, AIUStr out)
{
    if (AIErr e = injectedFault("AIUser.IUAIRealToString"))
        return e;
    return setUnicodeText(out, units::formatNumber(double(value), precision, false, kRealDigits));
}

AIErr IUAIRealToStringUnits(AIReal value, ai::int32 precision, AIUStr out)
{
    if (AIErr e = injectedFault("AIUser.IUAIRealToStringUnits"))
        return e;
    return setUnicodeText(out, units::formatLength(double(value), precision, currentRulerUnits(), kRealDigits));
}

// A parsed number as this generation's AIReal, refused when it does not fit.
AIErr storeReal(bool parsed, double v, AIReal* value)
{
    const AIReal r = AIReal(v);
    if (!parsed || !std::isfinite(r))
        return kNotANumberErr;
    *value = r;
    return kNoErr;
}

AIErr IUStringToAIReal(AIUStr text, AIReal* value)
{
    if (AIErr e = injectedFault("AIUser.IUStringToAIReal"))
        return e;
    const std::string* t = unicodeText(text);
    if (!t)
        return kBadHandleErr;
    if (!value)
        return kBadParameterErr;
    double v = 0;
    const bool parsed = units::parseNumber(*t, v);
    return storeReal(parsed, v, value);
}

AIErr IUStringUnitsToAIReal(AIUStr text, AIReal* value)
{
    if (AIErr e = injectedFault("AIUser.IUStringUnitsToAIReal"))
        return e;
    const std::string* t = unicodeText(text);
    if (!t)
        return kBadHandleErr;
    if (!value)
        return kBadParameterErr;
    double v = 0;
    const bool parsed = units::parseLength(*t, currentRulerUnits(), v);
    return storeReal(parsed, v, value);
}

AIErr GetDisplayScaleFactor(AIPanelRef /*panel*/, AIBoolean /*resizable*/, AIReal* factor)
{
    if (AIErr e = injectedFault("AIUser.GetDisplayScaleFactor"))
        return e;
    if (!factor)
        return kBadParameterErr;
    *factor = user().displayScale;
    return kNoErr;
}

AIErr AppIdle()
{
    if (AIErr e = injectedFault("AIUser.AppIdle"))
        return e;
    const IdleHook& hook = idleHook();
    return hook ? hook() : kNoErr;
}

const AIUserSuite kSuite = {MessageAlert,
                            OKCancelAlert,
                            WarningAlert,
                            GetInputFromUser,
                            GetDirectoryDialog,
                            CreateCursorResourceMgr,
                            DisposeCursorResourceMgr,
                            SetCursor,
                            IUAIRealToString,
                            IUAIRealToStringUnits,
                            IUStringToAIReal,
                            IUStringUnitsToAIReal,
                            GetDisplayScaleFactor,
                            AppIdle};

KH_SUITE(kAIUserSuite, (SuiteVersions{1010, 1012, 1016, 1017}), &kSuite);

void countManagers(Counts& c) { c["cursorManagers"] += static_cast<long long>(user().managers.size()); }
KH_COUNT_SOURCE(&countManagers);

} // namespace

void setRulerUnitsSource(RulerUnitsSource source) { gRulerUnits = source; }

ai::int16 currentRulerUnits()
{
    ai::int16 u = units::kPoints;
    if (!gRulerUnits || gRulerUnits(&u) != kNoErr)
        return units::kPoints;
    return u;
}

void setDisplayScale(AIReal factor) { user().displayScale = factor; }
AIReal displayScale() { return user().displayScale; }

const std::vector<CursorRecord>& cursorLog() { return user().cursors; }
std::size_t liveCursorManagers() { return user().managers.size(); }

void setAppIdleHook(IdleHook hook) { idleHook() = std::move(hook); }

} // namespace khost
