// The paths of the file path suite (AIFilePathRef), as the rest of the host reads and writes them.
//
// The real host keeps a platform file reference; this one keeps a POSIX path in UTF-8, with
// repeated "/" collapsed and no trailing "/" (but for the root "/" itself); a new path is empty.
// A path is an id never reused in a run, looked up on every call: unknown or disposed is 'HND?'.
#pragma once

#include "AITypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace khost {

// The path, null for an unknown handle.
const std::string* filePathText(AIFilePathRef path);
AIErr setFilePathText(AIFilePathRef path, std::string_view posixPath);
std::size_t liveFilePaths();

// The path in its kept form: "//" collapsed, no trailing "/" but for the root.
std::string normalizedPath(std::string_view posixPath);
// "file://" and the path, every byte but the unreserved characters and "/" percent-encoded.
std::string fileURL(std::string_view posixPath);

} // namespace khost
