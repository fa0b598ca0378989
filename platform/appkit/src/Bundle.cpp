// NSBundle: opened bundle folders, Info.plist, resources and the class-to-bundle lookup.
#include "Internal.h"
#include "appkit/Testing.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

using namespace appkit;

// Maps folders on disk to NSBundle objects, one per resolved path, and answers lookups by path,
// identifier, class and resource name. Opening goes through appkitOpen, which reuses a bundle from
// made() or reads the folder's layout and Info.plist once. Bundles opened by path also enter
// opened(), the list searched for identifiers and classes; the main bundle sits in its own slot
// and serves as the fallback. The lists and the slot are process-wide state with no locking here.
NS_IMPLEMENT_CLASS(NSBundle);

namespace {

// Bundles opened by path (found by identifier and for classes).
std::vector<NSBundle*>& opened()
{
    // Allocated once and not deleted, so the list stays usable while other static objects are
    // being destroyed at exit.
    static auto* v = new std::vector<NSBundle*>;
    return *v;
}

// Every bundle ever made, opened or main, for reuse by path: bundles live as long as the process.
std::vector<NSBundle*>& made()
{
    static auto* v = new std::vector<NSBundle*>;
    return *v;
}

// Returned by reference so that mainBundle can fill the slot on first use and the testing hook can
// replace it.
NSBundle*& mainBundleSlot()
{
    static NSBundle* main = nullptr;
    return main;
}

bool isDirectory(const std::string& p)
{
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& p)
{
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0;
}

std::string decodeEntities(std::string s)
{
    // "&amp;" must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
    // first would turn it into "<". The search also resumes one past each replacement, so
    // "&amp;amp;" yields "&amp;" and not "&".
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : kEntities)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::char_traits<char>::length(from), to);
    return s;
}

// The <string> after <key>name</key> in a property list, or "".
std::string plistString(const std::string& xml, const std::string& name)
{
    std::string key = "<key>" + name + "</key>";
    std::size_t at = xml.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    while (at < xml.size() && std::isspace(static_cast<unsigned char>(xml[at]))) ++at;
    // Only a string directly after the key counts. A key followed by another element, such as
    // <true/>, gives "" just like a missing key.
    if (xml.compare(at, 8, "<string>") != 0) return {};
    at += 8;
    std::size_t end = xml.find("</string>", at);
    if (end == std::string::npos) return {};
    return decodeEntities(xml.substr(at, end - at));
}

// "/opt/app" gives "/opt", "/app" gives "/", and a bare "app" gives ".".
std::string parentFolder(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

}  // namespace

NSBundle* NSBundle::appkitOpen(const std::string& path, bool remember)
{
    if (path.empty() || !isDirectory(path)) return nullptr;
    // Resolving the path first lets different spellings of one folder, for instance through a
    // symbolic link, find the same bundle.
    std::string real = detail::realPath(path);
    for (NSBundle* b : made())
        if (b->path_->str() == real) {
            // A bundle first made as the main one joins opened() when it is later opened by path;
            // the search keeps it from being listed twice.
            if (remember && std::find(opened().begin(), opened().end(), b) == opened().end()) opened().push_back(b);
            return b;
        }
    NSBundle* b = alloc();
    made().push_back(b);
    b->appkitMakeImmortal();
    b->path_ = NSString::fromStd(real);
    std::string contents = real + "/Contents";
    // A folder with Contents is read as a packaged bundle. Any other folder is its own resource
    // folder and gets no identifier, name or executable from here.
    if (isDirectory(contents)) {
        b->resources_ = NSString::fromStd(contents + "/Resources");
        std::string xml;
        if (detail::readFile(contents + "/Info.plist", xml)) {
            std::string id = plistString(xml, "CFBundleIdentifier");
            std::string name = plistString(xml, "CFBundleName");
            std::string exe = plistString(xml, "CFBundleExecutable");
            if (!id.empty()) b->identifier_ = NSString::fromStd(id);
            if (!name.empty()) b->name_ = NSString::fromStd(name);
            // Stored resolved because bundleForClass compares this path with a class's module path
            // as plain text.
            if (!exe.empty()) b->executable_ = NSString::fromStd(detail::realPath(contents + "/MacOS/" + exe));
        }
    } else {
        b->resources_ = NSString::fromStd(real);
    }
    if (remember) opened().push_back(b);
    return b;
}

NSBundle* NSBundle::mainBundle()
{
    NSBundle*& main = mainBundleSlot();
    if (!main) {
        std::string exe = detail::realPath("/proc/self/exe");
        // Not remembered, so the main bundle stays out of opened() and is reached through the
        // slot. If the folder can't be opened, the slot stays null and the next call tries again.
        main = appkitOpen(parentFolder(exe), false);
        if (main && !main->executable_) main->executable_ = NSString::fromStd(exe);
    }
    return main;
}

void testing::setMainBundlePath(const std::string& path)
{
    NSBundle* b = NSBundle::appkitOpen(path, false);
    if (!b) {
        detail::reportError("setMainBundlePath: no folder " + path);
        return;
    }
    // Classes of the running program keep belonging to whatever bundle is main.
    mainBundleSlot() = b;
}

NSBundle* NSBundle::bundleWithPath(NSString* path) { return path ? appkitOpen(path->str(), true) : nullptr; }

NSBundle* NSBundle::bundleWithIdentifier(NSString* identifier)
{
    if (!identifier) return nullptr;
    // The most recently opened wins: a host that runs a plug-in again from a new folder finds
    // the bundle it opened last.
    for (auto it = opened().rbegin(); it != opened().rend(); ++it)
        if ((*it)->identifier_ && (*it)->identifier_->isEqualToString(identifier)) return *it;
    // The main bundle is asked last, so an opened bundle with the same identifier hides it.
    NSBundle* main = mainBundle();
    if (main && main->identifier_ && main->identifier_->isEqualToString(identifier)) return main;
    return nullptr;
}

// A class belongs to the opened bundle whose executable is the module it came from. A null class,
// an empty module path or a module no opened bundle claims leads to the main bundle.
NSBundle* NSBundle::bundleForClass(const Class* cls)
{
    if (cls) {
        const std::string& module = cls->modulePath();
        if (!module.empty())
            for (NSBundle* b : opened())
                if (b->executable_ && b->executable_->str() == module) return b;
    }
    return mainBundle();
}

Ref<NSString> NSBundle::pathForResource(NSString* name, NSString* type) const
{
    if (!name || !resources_) return nullptr;
    std::string file = resources_->str() + "/" + name->str();
    // A null or empty type adds no dot: "Icon" with "png" looks for "Icon.png", "Icon" alone for
    // "Icon". Folders count as found too, since exists checks only that the path can be read by
    // stat.
    if (type && !type->str().empty()) file += "." + type->str();
    return exists(file) ? NSString::fromStd(file) : nullptr;
}

std::string NSBundle::appkitName() const
{
    if (identifier_) return identifier_->str();
    return path_ ? path_->str() : std::string("?");
}
