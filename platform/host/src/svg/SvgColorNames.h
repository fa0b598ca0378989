// The CSS colour names, for reading drawings.
#pragma once

#include <cstdint>
#include <string_view>

namespace khost::svg {

// 0xRRGGBB of a CSS colour name (any case), or false.
bool cssColorName(std::string_view name, std::uint32_t& rgb);

} // namespace khost::svg
