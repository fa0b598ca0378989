// Static UI helpers (see the header).
#include "ui/cZLKUIUtils.h"

#include "core/KelvaraSuites.h"
#include "ui/ZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

namespace {

// No display is scaled below its natural size.
constexpr AIReal kMinDisplayScaling = 1.0;
#if KV_HOST_GEN == KV_GEN_CC2019
constexpr char kAppScaleFactorPref[] = "UIPreferences/appScaleFactor";
#endif

bool modifierHeld(NSEventModifierFlags mask)
{
    return (NSEvent::currentModifierFlags() & mask) != 0;
}

// Formats a length with units into `out`; `out` keeps its text when the host refuses.
void formatLength(AIReal value, ai::uint32 precision, ai::UnicodeString& out)
{
    sAIUser->IUAIRealToStringUnits(value, static_cast<ai::int32>(precision), out.getInternal());
}

} // namespace

AIPoint cZLKUIUtils::getScreenCenterOfPanel(AIPanelRef panel)
{
    return Kelvara2_ZLKUIUtils::getScreenCenterOfPanel(panel);
}

AISize cZLKUIUtils::attachTheView(NSView* view, AIPanelRef panel)
{
    const NSSize size = Kelvara2_ZLKUIUtils::attachTheView(view, panel);
    return {static_cast<AIReal>(size.width), static_cast<AIReal>(size.height)};
}

AIPoint cZLKUIUtils::getLocationOfPanel(AIPanelRef panel, AIPanelRef sidePanel)
{
    return Kelvara2_ZLKUIUtils::getLocationOfPanel(panel, sidePanel);
}

void cZLKUIUtils::recalculateKeyViewLoopOfThePanel(AIPanelRef panel)
{
    Kelvara2_ZLKUIUtils::recalculateKeyViewLoopOfThePanel(panel);
}

ai::int32 cZLKUIUtils::getSeedByTime()
{
    return Kelvara2_ZLKUIUtils::getSeedByTime();
}

bool cZLKUIUtils::isCommandKeyPressed()
{
    return modifierHeld(NSCommandKeyMask);
}

bool cZLKUIUtils::isOptionKeyPressed()
{
    return modifierHeld(NSAlternateKeyMask);
}

bool cZLKUIUtils::isShiftKeyPressed()
{
    return modifierHeld(NSShiftKeyMask);
}

AIErr cZLKUIUtils::setupDisplayScaling(AIPanelRef panel, ai::uint8 resizable)
{
    AIReal factor = kMinDisplayScaling;
#if KV_HOST_GEN == KV_GEN_CC2020
    if (sAIUser->GetDisplayScaleFactor(panel, resizable, &factor) != kNoErr)
        factor = kMinDisplayScaling;
#elif KV_HOST_GEN == KV_GEN_CC2019
    (void)panel;
    (void)resizable;
    if (sAIPreference->GetRealPreference(nullptr, kAppScaleFactorPref, &factor) != kNoErr)
        factor = kMinDisplayScaling;
#else
    (void)panel;
    (void)resizable;
#endif
    // Written as a negated test so that a factor that is not a number counts as too small.
    if (!(factor >= kMinDisplayScaling))
        factor = kMinDisplayScaling;
    gDisplayScaling = factor;
    return kNoErr;
}

AIErr cZLKUIUtils::Move(AIPanelRef panel, AIPoint location)
{
    sAIPanel->Move(panel, location);
    return kNoErr;
}

AIErr cZLKUIUtils::evaluateExpression(const ai::UnicodeString& text, AIReal min, AIReal max, ai::uint32 precision,
                                      ai::UnicodeString& outText, AIReal& outValue)
{
    AIReal value = outValue;
    if (AIErr err = sAIUser->IUStringUnitsToAIReal(text.getInternal(), &value)) {
        // Nothing is stored: the field shows the value it had.
        formatLength(outValue, precision, outText);
        return err;
    }
    if (min > value)
        value = min;
    else if (value > max)
        value = max;
    formatLength(value, precision, outText);
    outValue = value;
    return kNoErr;
}
