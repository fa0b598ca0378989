/*
 * Turns a map of typed preference values into a JSON file and back. Reading parses the whole file,
 * then checks each member on its own through parseEntry; writing builds one document through
 * toJson and swaps it in for the old file. The two directions must agree on type names and value
 * shapes, since an entry that parseEntry refuses is dropped at the next read.
 */
#include "Preferences.h"

#include "HostServices.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace khost {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr char kFileName[] = "kelvara-host.json";
constexpr char kBadSuffix[] = ".bad";

// Writes to out only once the entry has passed the checks for its type, so false leaves it
// untouched.
bool parseEntry(const json& entry, PrefValue& out)
{
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string())
        return false;
    const std::string type = entry["type"];
    const json& v = entry["value"];
    if (type == "boolean" && v.is_boolean()) {
        out.type = PrefValue::Type::Boolean;
        out.boolean = v.get<bool>();
        return true;
    }
    if (type == "point" && v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer()) {
        // Read as 64-bit so the range check sees the real number: [2147483648, 0] is refused
        // instead of wrapping to a negative coordinate.
        const auto h = v[0].get<long long>(), vv = v[1].get<long long>();
        if (h < INT32_MIN || h > INT32_MAX || vv < INT32_MIN || vv > INT32_MAX)
            return false;
        out.type = PrefValue::Type::Point;
        out.point = {ai::int32(h), ai::int32(vv)};
        return true;
    }
    // Whole numbers count as well, so a real stored as 1 reads back as 1.0.
    if (type == "real" && v.is_number()) {
        out.type = PrefValue::Type::Real;
        out.real = v.get<double>();
        return true;
    }
    return false;
}

json toJson(const PrefValue& p)
{
    switch (p.type) {
    case PrefValue::Type::Boolean:
        return {{"type", "boolean"}, {"value", p.boolean}};
    case PrefValue::Type::Point:
        // The inner braces become the array [h, v] because they hold numbers; the outer pairs
        // start with a string and so become object members.
        return {{"type", "point"}, {"value", {p.point.h, p.point.v}}};
    case PrefValue::Type::Real:
        return {{"type", "real"}, {"value", p.real}};
    }
    return {};
}

void keepAside(const fs::path& file)
{
    std::error_code ec;
    fs::rename(file, fs::path(file.string() + kBadSuffix), ec);
    if (ec)
        logError("the unreadable preferences file " + file.string() + " could not be kept aside: " + ec.message());
}

} // namespace

fs::path preferencesFile(const fs::path& root)
{
    return root / "Preferences" / kFileName;
}

// ("A", "B") gives "A/B"; a null and an empty prefix both give "B" and so name the same entry.
std::string preferenceKey(const char* prefix, const char* suffix)
{
    const std::string s = suffix ? suffix : "";
    if (prefix == nullptr || *prefix == '\0')
        return s;
    return std::string(prefix) + "/" + s;
}

std::map<std::string, PrefValue> readPreferences(const fs::path& root)
{
    std::map<std::string, PrefValue> prefs;
    const fs::path file = preferencesFile(root);
    std::error_code ec;
    if (!fs::exists(file, ec))
        return prefs;
    std::ifstream in(file);
    // The last argument turns parse exceptions off; bad or empty input gives a discarded value
    // instead.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logWarning("preferences file " + file.string() + " is not a JSON object; kept aside as " + kFileName +
                   kBadSuffix + ", starting empty");
        // Closed before the rename, because Windows may refuse to rename a file that is still
        // open.
        in.close();
        keepAside(file);
        return prefs;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        PrefValue v;
        if (parseEntry(it.value(), v))
            prefs[it.key()] = v;
        else
            logWarning("preference \"" + it.key() + "\" has no valid {type, value}; skipped");
    }
    return prefs;
}

bool writePreferences(const fs::path& root, const std::map<std::string, PrefValue>& prefs)
{
    const fs::path file = preferencesFile(root);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Starts as an object so that an empty map is written as {}; a default json would be null,
    // which readPreferences rejects.
    json doc = json::object();
    for (const auto& [key, value] : prefs)
        doc[key] = toJson(value);
    // Written beside and renamed over, so a failed write leaves the old file whole.
    const fs::path temp = fs::path(file.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Closing flushes the buffer, so a full disk may show only now; the stream is tested after
        // it.
        out.close();
        if (!out) {
            logError("preferences could not be written to " + temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // Logged before the remove, which overwrites ec.
        logError("preferences could not be moved into place: " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace khost
