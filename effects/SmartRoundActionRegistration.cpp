// Registration of the Smart Rounding action event (see the header).
#include "effects/SmartRoundActionRegistration.h"

#include "core/KelvaraSuites.h"

#include "IAIUnicodeString.h"

const SmartRoundActionKey kSmartRoundActionKeys[kSmartRoundActionKeyCount] = {
    {'selP', actionTypeBool, "Selected Corners only: "},
    {'nLen', actionTypeReal, "Max. Length along Convex Angle: "},
    {'uLen', actionTypeReal, "Max. Length along Concave Angle: "},
    {'cstR', actionTypeBool, "Maintain Ratio: "},
    {'cCon', actionTypeBool, "Curvature Constraint: "},
    {'eAgl', actionTypeReal, "Ignore Angles Above (deg): "},
};

AIErr registerSmartRoundAction(SPInterfaceMessage* message)
{
    if (!sAIActionManager)
        return kNoErr;
    AIActionParamTypeRef type = nullptr;
    if (AIErr err = sAIActionManager->NewActionParamType(&type))
        return err;
    // The type is given back on every way out, a thrown string failure included.
    struct TypeGuard {
        AIActionParamTypeRef type;
        ~TypeGuard() { sAIActionManager->DeleteActionParamType(type); }
    } guard{type};

    // The event's shown name is the same text as its first parameter's label.
    ai::UnicodeString eventName(kSmartRoundActionKeys[0].label);
    for (const SmartRoundActionKey& key : kSmartRoundActionKeys) {
        ai::UnicodeString label(key.label);
        if (AIErr err = sAIActionManager->ActionSetTypeKey(type, key.key, label.getInternal(), key.type, true))
            return err;
    }
    return sAIActionManager->RegisterActionEvent(kSmartRoundActionEvent, eventName.getInternal(),
                                                 kSmartRoundActionVersion, message->d.self, type);
}
