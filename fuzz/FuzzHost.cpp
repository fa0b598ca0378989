// The fuzzers' host (see the header).
#include "FuzzHost.h"

#include "support/PluginSuites.h"

#include "core/KelvaraGlobals.h"
#include "khost/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace kvfuzz {

namespace {

struct Setup {
    Setup()
        : root(folder() / ("kv-fuzz-" + std::to_string(::getpid()))),
          host(config(root)), suites(host.basicSuite()), buffer(kBufferBlockSize)
    {
        user = (root / "Kelvara2 User Settings").string() + "/";
        std::filesystem::create_directories(user);
        std::memcpy(globals->userSettingsPath, user.c_str(), user.size() + 1);
        globals->buffer = buffer.data();
        require(suites.status() == 0, "the host serves the plug-in's suites");
    }
    ~Setup()
    {
        globals->buffer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // KV_FUZZ_ROOT when set (the script removes it afterwards: libFuzzer ends a run without
    // running destructors), else memory-backed when the system has it, as the store hands every
    // rewrite to the disk.
    static std::filesystem::path folder()
    {
        if (const char* root = std::getenv("KV_FUZZ_ROOT"))
            return root;
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ignored;
        return std::filesystem::is_directory(shm, ignored) ? shm : std::filesystem::temp_directory_path();
    }
    static khost::HostConfig config(const std::filesystem::path& root)
    {
        khost::HostConfig c;
        c.root = (root / "host").string();
        c.bundle = "";
        return c;
    }
    std::filesystem::path root;
    khost::Host host;
    kvtest::PluginSuites suites;
    kvtest::PluginGlobals globals;
    std::vector<char> buffer;
    std::string user;
};

} // namespace

const std::string& fuzzUserFolder()
{
    static Setup setup;
    return setup.user;
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

} // namespace kvfuzz
