// The kit's exception for a failed host call.
//
// Wrappers of the kit (ai::UnicodeString, ai::FilePath, ai::NumberFormat) throw it when a suite
// operation answers non-zero; the plug-in catches it at its handler boundaries and answers the
// code it holds. It converts to AIErr so `catch (ai::Error& e) { return e; }` reads naturally.
#pragma once

#include "AITypes.h"

#include <exception>

namespace ai {

class Error : public std::exception {
public:
    explicit Error(AIErr err) noexcept : fErr(err) { formatCode(); }
    operator AIErr() const noexcept { return fErr; }
    AIErr code() const noexcept { return fErr; }
    // "host error 'CODE'" for a four-character code, else "host error <decimal>".
    const char* what() const noexcept override { return fText; }

private:
    void formatCode() noexcept;
    AIErr fErr;
    char fText[40];
};

// Throws ai::Error for a non-zero code, so that a chain of host calls reads as plain statements.
inline void check_ai_error(AIErr err)
{
    if (err != kNoErr)
        throw Error(err);
}

} // namespace ai
