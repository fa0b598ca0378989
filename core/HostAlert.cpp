// The host's message alert.
#include "core/HostAlert.h"

#include "core/KelvaraSuites.h"

#include "IAIUnicodeString.h"

namespace kv {

AIErr showMessageAlert(const std::string& utf8)
{
    // Making the host string can throw ai::Error; its code is returned just as the alert's own
    // would be.
    try {
        ai::UnicodeString text(utf8);
        return sAIUser->MessageAlert(text.getInternal());
    } catch (const ai::Error& e) {
        return e.code();
    }
}

} // namespace kv
