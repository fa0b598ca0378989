// The session script's panel verbs (see the header).
#include "panels/PanelScript.h"

#include "appkit/NSEvent.h"

namespace khost {

// Turns the session script's words into calls of the panel testing functions and passes back their
// answer. Modifiers and field endings are checked first, so a wrong word gives a reason before any
// panel is touched.
std::string scriptButton(const std::string& name, const std::vector<std::string>& mods)
{
    unsigned long flags = 0;
    // Words combine with OR, so their order doesn't matter and a repeated one changes nothing.
    for (const std::string& m : mods) {
        if (m == "shift")
            flags |= NSShiftKeyMask;
        else if (m == "option")
            flags |= NSAlternateKeyMask;
        else if (m == "command")
            flags |= NSCommandKeyMask;
        else if (m == "control")
            flags |= NSControlKeyMask;
        else
            return "unknown modifier '" + m + "'";
    }
    return pressButton(name, flags);
}

std::string scriptField(const std::string& name, const std::string& text, const std::string& then)
{
    const std::string after = then.empty() ? "return" : then;
    if (after != "return" && after != "tab" && after != "none")
        return "a field edit ends with return, tab or none, not '" + after + "'";
    return typeIntoField(name, text, after);
}

std::string scriptFlyout(const std::string& text)
{
    return chooseFlyoutItem("", text);
}

} // namespace khost
