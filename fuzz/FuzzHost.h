// What both preset fuzzers stand on: a host-only host of their own, the plug-in's suites filled
// from it in-process and a globals block with the "Buffer" scratch block and a user settings
// folder, made once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvfuzz {

// Makes the host and the globals on the first call; answers the user settings folder ("/" at
// the end).
const std::string& fuzzUserFolder();

// Stops the run when a promise of the store is broken (the fuzzer reports it as a crash).
void require(bool condition, const char* what);

} // namespace kvfuzz
