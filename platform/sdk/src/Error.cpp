/*
 * Formats the error text once, at construction, into a fixed member buffer, so what() only returns
 * a pointer.
 */
#include "IAIError.h"

#include <cstdio>

namespace ai {

void Error::formatCode() noexcept
{
    const auto u = static_cast<ai::uint32>(fErr);
    char c[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    bool printable = true;
    for (char ch : c)
        printable = printable && ch >= 0x20 && ch < 0x7f;
    // 'PARM' prints as characters; 1005 contains zero bytes, so it prints in decimal.
    if (printable)
        std::snprintf(fText, sizeof fText, "host error '%c%c%c%c'", c[0], c[1], c[2], c[3]);
    else
        std::snprintf(fText, sizeof fText, "host error %d", static_cast<int>(fErr));
}

} // namespace ai
