// A fresh root directory per test for runs of the real bundle in the headless host.
#pragma once

#include "khost/Testing.h"

#include <string>

namespace kvtest {

// A new, empty directory under the system's temporary folder, named after the running test.
std::string freshRoot(const std::string& tag = "");

// Host configuration for the built bundle of this generation in a fresh root.
khost::HostConfig bundleConfig(const std::string& tag = "");

// Four-character code as text, for failure messages ("'EPN '", or the decimal number).
std::string codeName(AIErr code);

} // namespace kvtest
