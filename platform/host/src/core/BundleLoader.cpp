#include "BundleLoader.h"

#include "HostServices.h"

#include "appkit/NSBundle.h"

#include <cctype>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <system_error>

namespace khost {

namespace fs = std::filesystem;

namespace {

constexpr const char* kShippedFolders[] = {"Kelvara2_Default_Settings_US", "Kelvara2_Help_US"};

// The newest modification time of anything under a path (the path itself for a file).
fs::file_time_type newest(const fs::path& p)
{
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(p, ec);
    if (ec)
        return fs::file_time_type::min();
    if (fs::is_directory(p, ec))
        for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            auto m = fs::last_write_time(it->path(), ec);
            if (!ec && m > t)
                t = m;
        }
    return t;
}

// Copies a folder. The bundle's module (under Contents/MacOS) is hard-linked where the file system
// allows: it is large, every test run installs it, and nothing ever writes into it. Everything
// else is copied, so a test that edits an installed resource never reaches the built one.
void copyTree(const fs::path& src, const fs::path& dst, std::error_code& ec)
{
    fs::create_directories(dst, ec);
    for (auto it = fs::recursive_directory_iterator(src, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), src, ec);
        if (ec)
            return;
        const fs::path to = dst / rel;
        if (it->is_directory(ec)) {
            fs::create_directories(to, ec);
        } else if (it->is_symlink(ec)) {
            fs::copy_symlink(it->path(), to, ec);
        } else {
            const bool module = rel.parent_path().filename() == "MacOS";
            if (module) {
                fs::create_hard_link(it->path(), to, ec);
                if (!ec)
                    continue;
                ec.clear();
            }
            fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, ec);
        }
        if (ec)
            return;
    }
}

// Copies src over dst when dst is missing or older; answers false (logged) on failure.
bool refresh(const fs::path& src, const fs::path& dst)
{
    std::error_code ec;
    if (fs::exists(dst, ec) && newest(dst) >= newest(src))
        return true;
    // Copied beside and swapped in, so a failed copy leaves the old installation whole.
    const fs::path temp = dst.string() + ".installing";
    fs::remove_all(temp, ec);
    copyTree(src, temp, ec);
    if (ec) {
        logError("could not copy " + src.string() + " to " + temp.string() + ": " + ec.message());
        fs::remove_all(temp, ec);
        return false;
    }
    fs::remove_all(dst, ec);
    fs::rename(temp, dst, ec);
    if (ec) {
        logError("could not install " + dst.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

fs::path pluginFolder(const fs::path& root)
{
    return root / "Plug-ins" / (std::string("Kelvara2-") + buildName());
}

fs::path installBundle(const fs::path& builtBundle, const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(builtBundle, ec)) {
        logError("no bundle at " + builtBundle.string());
        return {};
    }
    fs::create_directories(folder, ec);
    if (ec) {
        logError("could not make the plug-in folder " + folder.string() + ": " + ec.message());
        return {};
    }
    const fs::path installed = folder / builtBundle.filename();
    if (!refresh(builtBundle, installed))
        return {};
    for (const char* name : kShippedFolders) {
        const fs::path src = builtBundle.parent_path() / name;
        if (fs::is_directory(src, ec))
            refresh(src, folder / name); // a shipped folder that fails to copy is the plug-in's to notice
    }
    return installed;
}

std::string bundleExecutable(const std::string& plist)
{
    const std::string keyTag = "<key>CFBundleExecutable</key>";
    auto k = plist.find(keyTag);
    if (k == std::string::npos)
        return {};
    auto open = plist.find("<string>", k + keyTag.size());
    if (open == std::string::npos)
        return {};
    // Only blanks may lie between the key and its value.
    for (auto i = k + keyTag.size(); i < open; ++i)
        if (!std::isspace(static_cast<unsigned char>(plist[i])))
            return {};
    open += std::string("<string>").size();
    auto close = plist.find("</string>", open);
    if (close == std::string::npos)
        return {};
    std::string name = plist.substr(open, close - open);
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return {}; // the executable lies in Contents/MacOS, never elsewhere
    return name;
}

bool loadBundle(const fs::path& bundle, LoadedBundle& out)
{
    const fs::path plist = bundle / "Contents" / "Info.plist";
    std::error_code ec;
    if (!fs::exists(plist, ec)) {
        logError("bundle " + bundle.string() + " has no Contents/Info.plist");
        return false;
    }
    const std::string exe = bundleExecutable(readFile(plist));
    if (exe.empty()) {
        logError(plist.string() + " names no CFBundleExecutable");
        return false;
    }
    const fs::path module = bundle / "Contents" / "MacOS" / exe;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        logError("could not load " + module.string() + ": " + (why ? why : "unknown reason"));
        return false;
    }
    void* entry = dlsym(handle, "PluginMain");
    if (entry == nullptr) {
        logError(module.string() + " exports no PluginMain");
        dlclose(handle);
        return false;
    }
    out.module = handle;
    out.pluginMain = reinterpret_cast<PluginEntry>(entry);
    // As the real host does, so that the plug-in finds its nibs by its bundle identifier.
    NSBundle::bundleWithPath(NSString::fromStd(bundle.string()));
    return true;
}

void unloadBundle(LoadedBundle& bundle)
{
    if (bundle.module)
        dlclose(bundle.module);
    bundle = {};
}

} // namespace khost
