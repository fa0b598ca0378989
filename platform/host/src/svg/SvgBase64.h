// BASE64 (RFC 4648, with padding) for the plugin data drawings carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace khost::svg {

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
// Blanks are skipped; anything else outside the alphabet, or a wrong length or padding, is false.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out);

} // namespace khost::svg
