// The one place where errors that end a host message are shown to the user.
#pragma once

#include "AITypes.h"

#include <string>

namespace zlk {

struct ErrorMessage {
    AIErr code;
    const char* message; // UTF-8
};

// The message table, ended by a row whose code is 0.
extern const ErrorMessage zlkError[];

// The text report_error shows for a code: the message of the first row with that code ("Unknown
// error." without one, or when its message is empty), cut to at most kMaxErrorMessageBytes, a line
// feed and the code (a signed decimal number when its upper 16 bits are all zeros or all ones,
// else its four characters). Empty for 0 and 'STOP', which are never shown.
std::string error_text(AIErr code);

// Shows error_text(code) in a host alert; shows nothing for 0 and 'STOP'. A failing alert is
// ignored.
void report_error(AIErr code);

} // namespace zlk
