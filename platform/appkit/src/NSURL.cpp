// NSURL: checked URL text, file URLs and relative resolution.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <string_view>

using namespace appkit;

namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool urlCharacter(char c)
{
    // isalnum depends on the locale and may accept bytes from 0x80 up, so the range test keeps the
    // answer to ASCII.
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool validURLText(const std::string& s)
{
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!urlCharacter(s[i])) return false;
        // An escape needs two hex digits after the percent sign. In "a%4" the sign is at 1 and 1 +
        // 2 reaches the size 3, so the text is refused.
        if (s[i] == '%' && (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2]))) return false;
    }
    return true;
}

// Characters a path keeps unescaped in a file URL.
bool pathCharacter(unsigned char c)
{
    return (c < 0x80 && std::isalnum(c)) || std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

// Turns "%20" into a space and leaves a malformed escape such as "%zz" as it stands. The result is
// raw bytes, which need not be valid UTF-8.
std::string percentDecode(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && isHex(s[i + 1]) && isHex(s[i + 2])) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The flags tell an absent part from an empty one: "a?" has an empty query and "a" has none, and
// join() must write them back differently.
struct Parts {
    std::string scheme, authority, path, query, fragment;
    bool hasScheme = false, hasAuthority = false, hasQuery = false, hasFragment = false;
};

Parts split(std::string_view s)
{
    Parts p;
    std::size_t colon = s.find(':');
    std::size_t firstDelim = s.find_first_of("/?#");
    // A colon ends a scheme only if it comes before the first delimiter and the text starts with a
    // letter, so "a/b:c" is a plain path.
    if (colon != std::string_view::npos && colon > 0 && (firstDelim == std::string_view::npos || colon < firstDelim) &&
        std::isalpha(static_cast<unsigned char>(s[0]))) {
        p.hasScheme = true;
        p.scheme = std::string(s.substr(0, colon));
        s.remove_prefix(colon + 1);
    }
    if (s.substr(0, 2) == "//") {
        p.hasAuthority = true;
        s.remove_prefix(2);
        std::size_t end = s.find_first_of("/?#");
        p.authority = std::string(s.substr(0, end));
        s.remove_prefix(end == std::string_view::npos ? s.size() : end);
    }
    // The fragment comes off before the query is looked for, because it may hold a question mark:
    // "p#a?b" has the fragment "a?b" and no query.
    std::size_t hash = s.find('#');
    if (hash != std::string_view::npos) {
        p.hasFragment = true;
        p.fragment = std::string(s.substr(hash + 1));
        s = s.substr(0, hash);
    }
    std::size_t q = s.find('?');
    if (q != std::string_view::npos) {
        p.hasQuery = true;
        p.query = std::string(s.substr(q + 1));
        s = s.substr(0, q);
    }
    p.path = std::string(s);
    return p;
}

// The reverse of split(): the flags, not the texts, decide which delimiters are written.
std::string join(const Parts& p)
{
    std::string s;
    if (p.hasScheme) s += p.scheme + ":";
    if (p.hasAuthority) s += "//" + p.authority;
    s += p.path;
    if (p.hasQuery) s += "?" + p.query;
    if (p.hasFragment) s += "#" + p.fragment;
    return s;
}

// Moves the path from in to out one segment at a time. For "/a/b/../c", out grows to "/a/b", the
// dots cut it back to "/a", and the rest makes "/a/c".
std::string removeDotSegments(std::string in)
{
    std::string out;
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0) in.erase(0, 3);
        else if (in.rfind("./", 0) == 0) in.erase(0, 2);
        else if (in.rfind("/./", 0) == 0) in.replace(0, 3, "/");
        else if (in == "/.") in = "/";
        else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            // Drops the last segment already written. At the root there is none, so out stays
            // empty and "/../x" becomes "/x".
            std::size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            // The search starts at 1 so that a leading slash travels with its segment. At least
            // one character moves, which guarantees the loop ends.
            std::size_t next = in.find('/', 1);
            out += in.substr(0, next);
            in.erase(0, next == std::string::npos ? in.size() : next);
        }
    }
    return out;
}

}  // namespace

NS_IMPLEMENT_CLASS(NSURL);
NS_IMPLEMENT_CLASS(NSURLRequest);

Ref<NSURL> NSURL::URLWithString(NSString* text)
{
    if (!text || !validURLText(text->str())) return nullptr;
    NSURL* u = alloc();
    u->text_ = NSString::fromStd(text->str());
    return adopt(u);
}

Ref<NSURL> NSURL::URLWithString(NSString* text, NSURL* base)
{
    if (!base) return URLWithString(text);
    if (!text || !validURLText(text->str())) return nullptr;
    Parts r = split(text->str());
    Parts b = split(base->text_->str());
    Parts t;
    // A reference with its own scheme is already absolute; nothing is taken from the base.
    if (r.hasScheme) {
        t = r;
        t.path = removeDotSegments(r.path);
    } else {
        t.hasScheme = b.hasScheme;
        t.scheme = b.scheme;
        if (r.hasAuthority) {
            t.hasAuthority = true;
            t.authority = r.authority;
            t.path = removeDotSegments(r.path);
            t.hasQuery = r.hasQuery;
            t.query = r.query;
        } else {
            t.hasAuthority = b.hasAuthority;
            t.authority = b.authority;
            if (r.path.empty()) {
                t.path = b.path;
                t.hasQuery = r.hasQuery || b.hasQuery;
                t.query = r.hasQuery ? r.query : b.query;
            } else {
                if (r.path[0] == '/') {
                    t.path = removeDotSegments(r.path);
                } else {
                    std::string merged;
                    if (b.hasAuthority && b.path.empty()) merged = "/" + r.path;
                    else {
                        // The reference replaces what follows the base's last slash: "c" against
                        // "/a/b" gives "/a/c".
                        std::size_t slash = b.path.rfind('/');
                        merged = (slash == std::string::npos ? std::string() : b.path.substr(0, slash + 1)) + r.path;
                    }
                    t.path = removeDotSegments(merged);
                }
                t.hasQuery = r.hasQuery;
                t.query = r.query;
            }
        }
        // The base's fragment is not inherited, even when its path and query are.
        t.hasFragment = r.hasFragment;
        t.fragment = r.fragment;
    }
    NSURL* u = alloc();
    u->text_ = NSString::fromStd(join(t));
    return adopt(u);
}

Ref<NSURL> NSURL::fileURLWithPath(NSString* path)
{
    if (!path || path->str().empty()) {
        detail::reportError("fileURLWithPath: nil or empty path");
        return nullptr;
    }
    std::string p = path->str();
    // A relative path is resolved against the working directory at the time of the call, so a
    // later chdir does not change the URL.
    if (p[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) p = std::string(cwd) + "/" + p;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "file://";
    // Works byte by byte on UTF-8, so "é" becomes "%C3%A9". The characters %, ? and # are escaped
    // too; otherwise path() would decode or cut the text in the wrong place.
    for (unsigned char c : p) {
        if (pathCharacter(c)) {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    NSURL* u = alloc();
    u->text_ = NSString::fromStd(text);
    return adopt(u);
}

Ref<NSString> NSURL::path() const
{
    Parts p = split(text_->str());
    // Decoding comes after splitting, so an escaped "%23" in a file name becomes "#" without
    // having started a fragment.
    return NSString::fromStd(percentDecode(p.path));
}

Ref<NSString> NSURL::scheme() const
{
    Parts p = split(text_->str());
    return p.hasScheme ? NSString::fromStd(p.scheme) : nullptr;
}

BOOL NSURL::isFileURL() const
{
    Parts p = split(text_->str());
    if (!p.hasScheme || p.scheme.size() != 4) return NO;
    std::string lower;
    for (char c : p.scheme) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "file";
}

Ref<NSURLRequest> NSURLRequest::requestWithURL(NSURL* url)
{
    NSURLRequest* r = alloc();
    r->url_ = url;
    return adopt(r);
}
