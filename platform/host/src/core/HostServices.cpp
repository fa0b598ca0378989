/*
 * Records errors and warnings in the current run's state, printing them too while echo is on, and
 * answers the faults planned for suite operations.
 */
#include "HostServices.h"

#include "HostState.h"

#include <cstdio>

namespace khost {

namespace {
bool gEcho = false;
}

void echoLogs(bool echo)
{
    gEcho = echo;
}

void logError(const std::string& text)
{
    state().errors.push_back(text);
    if (gEcho)
        std::fprintf(stderr, "kelvara-host: error: %s\n", text.c_str());
}

void logWarning(const std::string& text)
{
    state().warnings.push_back(text);
    if (gEcho)
        std::fprintf(stderr, "kelvara-host: warning: %s\n", text.c_str());
}

AIErr injectedFault(const char* operation)
{
    auto& faults = state().faults;
    if (faults.empty())
        return kNoErr;
    auto it = faults.find(operation);
    if (it == faults.end())
        return kNoErr;
    AIErr answer = kNoErr;
    auto& list = it->second;
    // Counts down every fault planned for this operation, even after one has come due. With counts
    // 1 and 3 the first and third calls fail; when two come due together, the first listed gives
    // the code and both are removed.
    for (auto f = list.begin(); f != list.end();) {
        if (--f->remaining == 0) {
            if (answer == kNoErr)
                answer = f->code;
            f = list.erase(f);
        } else {
            ++f;
        }
    }
    if (list.empty())
        faults.erase(it);
    return answer;
}

} // namespace khost
