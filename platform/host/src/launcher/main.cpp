// kelvara-host: picks the host library of the build asked for and hands it the command line.
//
// The host is built once per generation (libkelvara_host_<BUILD>.so, with that generation's
// AIReal and suite versions), so the launcher itself knows only where those libraries are: the
// folder the build put them in (KV_HOST_LIB_DIR, fixed at build time). It reads "--build B"
// (default CC), loads that library and calls its khost_main with the whole command line, whose
// answer is the exit code. A bad build name is exit 1; a library that cannot be loaded, exit 4.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>

#ifndef KV_HOST_LIB_DIR
#error "KV_HOST_LIB_DIR must name the folder of libkelvara_host_<BUILD>.so"
#endif

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitNoHost = 4;
constexpr const char* kBuilds[] = {"CS6", "CC", "CC2019", "CC2020"};
constexpr const char* kDefaultBuild = "CC";

using HostMain = int (*)(int, char**);

} // namespace

int main(int argc, char** argv)
{
    std::string build = kDefaultBuild;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--build") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kelvara-host: --build needs one of CS6, CC, CC2019, CC2020\n");
                return kExitUsage;
            }
            build = argv[i + 1];
        }
    bool known = false;
    for (const char* b : kBuilds)
        known = known || build == b;
    if (!known) {
        std::fprintf(stderr, "kelvara-host: unknown build \"%s\" (CS6, CC, CC2019, CC2020)\n", build.c_str());
        return kExitUsage;
    }
    const std::string lib = std::string(KV_HOST_LIB_DIR) + "/libkelvara_host_" + build + ".so";
    void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "kelvara-host: cannot load %s: %s\n", lib.c_str(), why ? why : "unknown reason");
        return kExitNoHost;
    }
    auto hostMain = reinterpret_cast<HostMain>(dlsym(handle, "khost_main"));
    if (hostMain == nullptr) {
        std::fprintf(stderr, "kelvara-host: %s has no khost_main\n", lib.c_str());
        return kExitNoHost;
    }
    const int code = hostMain(argc, argv);
    std::fflush(stdout);
    // The library stays loaded to the end: its static objects go with the process.
    return code;
}
