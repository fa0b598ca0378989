// "AI Live Effect Suite": live-effect registrations.
//
// AddLiveEffect records the effect (a used name answers 'PARM'); AddLiveEffectMenuItem makes its
// menu item (kind LiveEffect, key = the name given, group = the category). The item handle is
// written when the caller asks for it: the plug-in does not keep it, so a null output is allowed
// here. UpdateParameters re-runs the effect during its dialog, which needs the document's effect
// instances: until those exist it is a logged 'UNIM'.
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SharedSuiteTables.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr AddLiveEffect(const AILiveEffectData* data, AILiveEffectHandle* effect)
{
    if (AIErr e = injectedFault("AILiveEffect.AddLiveEffect"))
        return e;
    if (data == nullptr || data->name == nullptr || effect == nullptr)
        return kBadParameterErr;
    if (data->self != state().pluginRef)
        return kBadHandleErr;
    auto& effects = state().registrations.liveEffects;
    for (const auto& fx : effects)
        if (fx.name == data->name)
            return kBadParameterErr;
    LiveEffectRecord rec;
    rec.name = data->name;
    rec.title = data->title ? data->title : "";
    rec.majorVersion = data->majorVersion;
    rec.minorVersion = data->minorVersion;
    rec.prefersAsInput = data->prefersAsInput;
    rec.styleFilterFlags = data->styleFilterFlags;
    effects.push_back(rec);
    *effect = indexHandle<AILiveEffectHandle>(CoreHandleKind::LiveEffect, effects.size() - 1);
    return kNoErr;
}

AIErr AddLiveEffectMenuItem(AILiveEffectHandle effect, const char* name, const AddLiveEffectMenuData* data,
                            AIMenuItemHandle* menuItem)
{
    if (AIErr e = injectedFault("AILiveEffect.AddLiveEffectMenuItem"))
        return e;
    if (name == nullptr || data == nullptr)
        return kBadParameterErr;
    auto& regs = state().registrations;
    auto i = handleIndex(effect, CoreHandleKind::LiveEffect, regs.liveEffects.size());
    if (!i)
        return kBadHandleErr;
    MenuItemRecord item;
    item.kind = MenuItemKind::LiveEffect;
    item.key = name;
    item.group = ustrToUtf8(data->category);
    item.text = ustrToUtf8(data->title);
    item.options = data->options;
    regs.menuItems.push_back(item);
    regs.liveEffects[*i].menuItems.push_back(regs.menuItems.size() - 1);
    if (menuItem)
        *menuItem = indexHandle<AIMenuItemHandle>(CoreHandleKind::MenuItem, regs.menuItems.size() - 1);
    return kNoErr;
}

AIErr UpdateParameters(AILiveEffectParamContext)
{
    if (AIErr e = injectedFault("AILiveEffect.UpdateParameters"))
        return e;
    logError("AILiveEffect.UpdateParameters is not served yet");
    return kNotImplementedErr;
}

} // namespace

AILiveEffectSuite gLiveEffectSuite = {&AddLiveEffect, &AddLiveEffectMenuItem, &UpdateParameters};

KH_SUITE(kAILiveEffectSuite, (SuiteVersions{1005, 1006, 1006, 1006}), &gLiveEffectSuite);

} // namespace khost
