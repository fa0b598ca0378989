// Keyed archives as JSON: {"archive":1,"root":…}.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace appkit;
using nlohmann::json;

// Turns an object tree into JSON bytes and back through two mirrored recursive helpers, encode and
// decode. Strings, numbers and arrays map straight to JSON, while index sets and dictionaries are
// wrapped in a one-key object naming their kind. A failure at any depth abandons the whole
// archive, so callers get a complete tree or null. A type added to encode needs a matching branch
// in decode.
NS_IMPLEMENT_CLASS(NSKeyedArchiver);
NS_IMPLEMENT_CLASS(NSKeyedUnarchiver);

namespace {

constexpr int kArchiveVersion = 1;

bool encode(NSObject* o, json& out, std::string& why)
{
    if (auto* s = cast<NSString>(o)) {
        out = s->str();
    } else if (auto* n = cast<NSNumber>(o)) {
        // JSON has no spelling for NaN or infinity, so such a number has to stop the archive here.
        if (!std::isfinite(n->doubleValue())) {
            why = "a number that is not finite";
            return false;
        }
        out = n->doubleValue();
    } else if (auto* set = cast<NSIndexSet>(o)) {
        json list = json::array();
        for (NSUInteger i : set->indexes()) list.push_back(i);
        out = json{{"indexes", list}};
    } else if (auto* a = cast<NSArray>(o)) {
        out = json::array();
        for (NSObject* e : *a) {
            json item;
            if (!encode(e, item, why)) return false;
            out.push_back(std::move(item));
        }
    } else if (auto* d = cast<NSDictionary>(o)) {
        json body = json::object();
        for (const auto& [k, v] : d->entries()) {
            json item;
            if (!encode(v, item, why)) return false;
            body[k] = std::move(item);
        }
        // The wrapper keeps user keys apart from the format's own: a dictionary whose one key is
        // "indexes" becomes {"dictionary":{"indexes":…}} and can't be read back as an index set.
        out = json{{"dictionary", body}};
    } else {
        why = "a " + (o ? o->className() : std::string("nil")) + " object";
        return false;
    }
    return true;
}

// Containers come back as their mutable classes, even if immutable ones were archived. Null marks
// unknown input and passes up through each level.
Ref<NSObject> decode(const json& j)
{
    if (j.is_string()) return NSString::fromStd(j.get<std::string>());
    if (j.is_number()) return NSNumber::numberWithDouble(j.get<double>());
    if (j.is_array()) {
        Ref<NSMutableArray> a = NSMutableArray::array();
        for (const json& e : j) {
            Ref<NSObject> item = decode(e);
            if (!item) return nullptr;
            a->addObject(item);
        }
        return a;
    }
    if (j.is_object() && j.size() == 1 && j.contains("indexes") && j["indexes"].is_array()) {
        Ref<NSMutableIndexSet> s = NSMutableIndexSet::indexSet();
        for (const json& e : j["indexes"]) {
            // Negative or fractional entries such as -1 or 2.5 reject the whole set instead of
            // being converted to an index.
            if (!e.is_number_unsigned()) return nullptr;
            s->addIndex(e.get<NSUInteger>());
        }
        return s;
    }
    if (j.is_object() && j.size() == 1 && j.contains("dictionary") && j["dictionary"].is_object()) {
        Ref<NSMutableDictionary> d = NSMutableDictionary::dictionary();
        for (const auto& [k, v] : j["dictionary"].items()) {
            Ref<NSObject> item = decode(v);
            if (!item) return nullptr;
            d->setObject(item, NSString::fromStd(k));
        }
        return d;
    }
    return nullptr;
}

}  // namespace

Ref<NSData> NSKeyedArchiver::archivedDataWithRootObject(NSObject* root)
{
    json value;
    std::string why;
    if (!encode(root, value, why)) {
        detail::reportError("archivedDataWithRootObject cannot archive " + why);
        return nullptr;
    }
    json archive{{"archive", kArchiveVersion}, {"root", value}};
    return NSData::fromStd(archive.dump());
}

Ref<NSObject> NSKeyedUnarchiver::unarchiveObjectWithData(NSData* data)
{
    if (!data) return nullptr;
    json archive = json::parse(data->str(), nullptr, false);
    // Parsing is told not to throw, so malformed text shows up as a discarded value. A missing
    // version reads as null, which differs from 1 and is refused too.
    if (archive.is_discarded() || !archive.is_object() || archive.size() != 2 || !archive.contains("root") ||
        archive.value("archive", json()) != json(kArchiveVersion))
        return nullptr;
    return decode(archive["root"]);
}
