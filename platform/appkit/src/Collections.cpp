// NSNumber, NSData, NSArray, NSDictionary and NSIndexSet.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <cmath>

using namespace appkit;
using appkit::detail::reportError;

// Holds the value and container classes: numbers stored as doubles, data as a byte string, and
// arrays, dictionaries and index sets over standard containers. Factories hand a newly allocated
// object to adopt, and the mutable classes edit the storage inherited from their immutable bases.
// Arrays and dictionaries hold references to their elements and report bad arguments instead of
// throwing. Where elements are removed, the old references are kept alive until the container is
// consistent again, because releasing one can run code that comes back to it.
NS_IMPLEMENT_CLASS(NSNumber);
NS_IMPLEMENT_CLASS(NSData);
NS_IMPLEMENT_CLASS(NSMutableData);
NS_IMPLEMENT_CLASS(NSArray);
NS_IMPLEMENT_CLASS(NSMutableArray);
NS_IMPLEMENT_CLASS(NSDictionary);
NS_IMPLEMENT_CLASS(NSMutableDictionary);
NS_IMPLEMENT_CLASS(NSIndexSet);
NS_IMPLEMENT_CLASS(NSMutableIndexSet);

// ---- NSNumber --------------------------------------------------------------------------------

Ref<NSNumber> NSNumber::numberWithDouble(double v)
{
    NSNumber* n = alloc();
    n->v_ = v;
    return adopt(n);
}

// A double holds whole numbers exactly only up to 2^53, so 9007199254740993 is stored as
// 9007199254740992.
Ref<NSNumber> NSNumber::numberWithInteger(NSInteger v) { return numberWithDouble(static_cast<double>(v)); }

// Truncates toward zero, so -1.5 gives -1. Values outside the int range are clamped and NaN
// becomes 0, since casting those directly is undefined in C++.
int NSNumber::intValue() const
{
    if (std::isnan(v_)) return 0;
    if (v_ >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int before the minus sign is
    // applied.
    if (v_ <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v_);
}

NSInteger NSNumber::integerValue() const
{
    if (std::isnan(v_)) return 0;
    // The constant is 2^63, one more than the largest NSInteger, which a double can't represent.
    // Comparing with >= therefore catches the first value whose cast would overflow.
    if (v_ >= 9.2233720368547758e18) return NSIntegerMax;
    if (v_ <= -9.2233720368547758e18) return NSIntegerMin;
    return static_cast<NSInteger>(v_);
}

Ref<NSString> NSNumber::stringValue() const { return NSString::fromStd(detail::formatNumber(v_)); }

// ---- NSData ----------------------------------------------------------------------------------

Ref<NSData> NSData::data() { return adopt(alloc()); }

Ref<NSData> NSData::fromStd(std::string bytes)
{
    NSData* d = alloc();
    d->bytes_ = std::move(bytes);
    return adopt(d);
}

Ref<NSData> NSData::dataWithBytes(const void* bytes, NSUInteger length) { return adopt(alloc()->initWithBytes(bytes, length)); }

NSData* NSData::initWithBytes(const void* bytes, NSUInteger length)
{
    // The length decides how much is copied, so zero bytes inside the data are kept. A null
    // pointer or a zero length leaves the contents as they were.
    if (bytes && length) bytes_.assign(static_cast<const char*>(bytes), length);
    return this;
}

// Reads local files only. A null URL, another scheme, a missing path or a failed read all give
// null, whereas an empty file that reads successfully gives an empty object.
Ref<NSData> NSData::dataWithContentsOfURL(NSURL* url)
{
    if (!url || !url->isFileURL()) return nullptr;
    std::string bytes;
    Ref<NSString> path = url->path();
    if (!path || !detail::readFile(path->str(), bytes)) return nullptr;
    return fromStd(std::move(bytes));
}

Ref<NSMutableData> NSMutableData::data() { return adopt(alloc()); }

void NSMutableData::appendData(NSData* other)
{
    // Null adds nothing and isn't reported, unlike a nil element given to an array.
    if (other) bytes_ += other->str();
}

void NSMutableData::appendBytes(const void* bytes, NSUInteger length)
{
    if (bytes && length) bytes_.append(static_cast<const char*>(bytes), length);
}

// ---- NSArray ---------------------------------------------------------------------------------

Ref<NSArray> NSArray::array() { return adopt(alloc()); }

Ref<NSArray> NSArray::arrayWithObject(NSObject* object) { return arrayWithObjects({object}); }

// A nil element is skipped and the later ones move up: {a, nil, b} becomes a two-element array
// with b at index 1.
Ref<NSArray> NSArray::arrayWithObjects(std::initializer_list<NSObject*> objects)
{
    NSArray* a = alloc();
    for (NSObject* o : objects) {
        if (o) a->items_.emplace_back(o);
        else reportError("arrayWithObjects: nil element left out");
    }
    return adopt(a);
}

// The pointer is borrowed from the array; a caller that may remove the element while using it
// needs its own reference.
NSObject* NSArray::objectAtIndex(NSUInteger index) const
{
    if (index >= items_.size()) {
        reportError("objectAtIndex " + std::to_string(index) + " beyond count " + std::to_string(items_.size()));
        return nullptr;
    }
    return items_[index].get();
}

NSUInteger NSArray::indexOfObject(NSObject* object) const
{
    // Compares addresses, not contents, so an equal string held in another object isn't found. The
    // first match wins.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == object) return i;
    return NSNotFound;
}

Ref<NSString> NSArray::description()
{
    std::string text = "(";
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Ref<NSString> d = items_[i]->description();
        text += (i ? ", " : "") + (d ? d->str() : std::string("(null)"));
    }
    return NSString::fromStd(text + ")");
}

Ref<NSMutableArray> NSMutableArray::array() { return adopt(alloc()); }

void NSMutableArray::addObject(NSObject* object)
{
    if (!object) {
        reportError("addObject: nil object");
        return;
    }
    items_.emplace_back(object);
}

void NSMutableArray::insertObject(NSObject* object, NSUInteger index)
{
    // An index equal to the count is valid and appends.
    if (!object || index > items_.size()) {
        reportError(object ? "insertObject at " + std::to_string(index) + " beyond count " + std::to_string(items_.size())
                           : std::string("insertObject: nil object"));
        return;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), Ref<NSObject>(object));
}

void NSMutableArray::removeObjectAtIndex(NSUInteger index)
{
    if (index >= items_.size()) {
        reportError("removeObjectAtIndex " + std::to_string(index) + " beyond count " + std::to_string(items_.size()));
        return;
    }
    // The element may own this array's last reference chain; keep it until the vector is sound.
    Ref<NSObject> removed = std::move(items_[index]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Removes every occurrence of this very object, not of equal ones.
void NSMutableArray::removeObject(NSObject* object)
{
    // Holds the removed references until the loop has ended. Releasing them inside it could
    // destroy the object still being compared, or run a destructor that changes items_ under the
    // iterator.
    std::vector<Ref<NSObject>> removed;
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->get() == object) {
            removed.push_back(std::move(*it));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

void NSMutableArray::removeAllObjects()
{
    std::vector<Ref<NSObject>> removed;
    // After the swap the array is already empty when the old elements are released at the end of
    // the method.
    removed.swap(items_);
}

// ---- NSDictionary ----------------------------------------------------------------------------

Ref<NSDictionary> NSDictionary::dictionary() { return adopt(alloc()); }

Ref<NSDictionary> NSDictionary::dictionaryWithObject(NSObject* object, NSString* key)
{
    NSDictionary* d = alloc();
    // Entries are keyed by the key's text, so two string objects with the same characters address
    // the same entry. With a nil argument the result is an empty dictionary, not null.
    if (object && key) d->items_[key->str()] = object;
    else reportError("dictionaryWithObject: nil object or key");
    return adopt(d);
}

NSObject* NSDictionary::objectForKey(NSString* key) const
{
    if (!key) return nullptr;
    auto it = items_.find(key->str());
    return it == items_.end() ? nullptr : it->second.get();
}

// Builds new string objects from the stored text; they aren't the key objects passed in earlier.
Ref<NSArray> NSDictionary::allKeys() const
{
    Ref<NSMutableArray> keys = NSMutableArray::array();
    for (const auto& [k, v] : items_) keys->addObject(NSString::fromStd(k));
    return keys;
}

Ref<NSString> NSDictionary::description()
{
    std::string text = "{";
    for (const auto& [k, v] : items_) {
        Ref<NSString> d = v->description();
        // Each entry ends in "; ", the last one included, so one entry prints as "{k = v; }".
        text += k + " = " + (d ? d->str() : std::string("(null)")) + "; ";
    }
    return NSString::fromStd(text + "}");
}

Ref<NSMutableDictionary> NSMutableDictionary::dictionary() { return adopt(alloc()); }

void NSMutableDictionary::setObject(NSObject* object, NSString* key)
{
    if (!object || !key) {
        reportError("setObject: nil object or key");
        return;
    }
    // Keeps the replaced value until the method returns, when the new one is already in place. For
    // a new key this first creates an empty entry, which the next step fills.
    Ref<NSObject> old = items_[key->str()];
    items_[key->str()] = object;
}

void NSMutableDictionary::removeObjectForKey(NSString* key)
{
    if (!key) return;
    auto it = items_.find(key->str());
    if (it == items_.end()) return;
    // Moved out so that the value is released after its entry has gone, not during the erase.
    Ref<NSObject> removed = std::move(it->second);
    items_.erase(it);
}

// ---- NSIndexSet ------------------------------------------------------------------------------

Ref<NSIndexSet> NSIndexSet::indexSet() { return adopt(alloc()); }

Ref<NSIndexSet> NSIndexSet::indexSetWithIndex(NSUInteger index)
{
    NSIndexSet* s = alloc();
    s->set_.insert(index);
    return adopt(s);
}

Ref<NSIndexSet> NSIndexSet::indexSetWithIndexesInRange(NSRange range)
{
    NSIndexSet* s = alloc();
    // The range covers its start but not its end: location 3 with length 4 inserts 3, 4, 5 and 6.
    // Each index is stored separately, so time and memory grow with the length.
    for (NSUInteger i = 0; i < range.length; ++i) s->set_.insert(range.location + i);
    return adopt(s);
}

NSUInteger NSIndexSet::firstIndex() const { return set_.empty() ? NSUInteger(NSNotFound) : *set_.begin(); }
NSUInteger NSIndexSet::lastIndex() const { return set_.empty() ? NSUInteger(NSNotFound) : *set_.rbegin(); }

// Together with firstIndex this walks the set in ascending order: start at the first index and
// pass each result back in until NSNotFound. The given index needn't be a member.
NSUInteger NSIndexSet::indexGreaterThanIndex(NSUInteger index) const
{
    auto it = set_.upper_bound(index);
    return it == set_.end() ? NSUInteger(NSNotFound) : *it;
}

// Copies indexes in ascending order and moves the range on, so repeated calls read a large set in
// pieces. From {2, 5, 7, 9} with range {3, 6} and room for one, the first call copies 5 and leaves
// range {6, 3}; the second copies 7 and leaves {8, 1}; the third copies nothing, as 9 is the
// excluded end.
NSUInteger NSIndexSet::getIndexes(NSUInteger* buffer, NSUInteger maxCount, NSRange* range) const
{
    if (!buffer) return 0;
    NSUInteger copied = 0;
    auto it = range ? set_.lower_bound(range->location) : set_.begin();
    NSUInteger stop = range ? range->location + range->length : NSUIntegerMax;
    for (; it != set_.end() && copied < maxCount && *it < stop; ++it) buffer[copied++] = *it;
    // When nothing was copied the range stays as it was, so callers should stop on the returned
    // count and not wait for the length to reach zero.
    if (range && copied > 0) {
        NSUInteger next = buffer[copied - 1] + 1;
        range->length = stop > next ? stop - next : 0;
        range->location = next;
    }
    return copied;
}

Ref<NSString> NSIndexSet::description()
{
    std::string text = "[";
    bool first = true;
    for (NSUInteger i : set_) {
        text += (first ? "" : " ") + std::to_string(i);
        first = false;
    }
    return NSString::fromStd(text + "]");
}

Ref<NSMutableIndexSet> NSMutableIndexSet::indexSet() { return adopt(alloc()); }

void NSMutableIndexSet::addIndexes(NSIndexSet* other)
{
    // Forms the union; indexes already present stay single.
    if (other) set_.insert(other->indexes().begin(), other->indexes().end());
}
