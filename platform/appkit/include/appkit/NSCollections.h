// Foundation's values and collections as the plug-in uses them: NSNumber, NSData, NSArray,
// NSDictionary and NSIndexSet, with their mutable forms.
//
// Real Foundation raises on an index out of range; this one records an error and answers nil
// (or does nothing). Collections retain their elements. Dictionaries take string keys, kept in
// key order. Data reads file URLs only and is nil on any failure.
#pragma once

#include "appkit/NSString.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class NSURL;

class APPKIT_API NSNumber : public NSObject {
    NS_CLASS(NSNumber, NSObject)

    static appkit::Ref<NSNumber> numberWithDouble(double v);
    static appkit::Ref<NSNumber> numberWithInteger(NSInteger v);
    double doubleValue() const { return v_; }
    int intValue() const;
    NSInteger integerValue() const;
    appkit::Ref<NSString> stringValue() const;
    appkit::Ref<NSString> description() override { return stringValue(); }

private:
    double v_ = 0;
};

class APPKIT_API NSData : public NSObject {
    NS_CLASS(NSData, NSObject)

    static appkit::Ref<NSData> data();
    static appkit::Ref<NSData> dataWithBytes(const void* bytes, NSUInteger length);
    static appkit::Ref<NSData> dataWithContentsOfURL(NSURL* url);
    NSData* initWithBytes(const void* bytes, NSUInteger length);
    const void* bytes() const { return bytes_.data(); }
    NSUInteger length() const { return bytes_.size(); }
    BOOL isEqualToData(NSData* other) const { return other && other->bytes_ == bytes_; }

    // The stand-in's own access to the bytes.
    const std::string& str() const { return bytes_; }
    static appkit::Ref<NSData> fromStd(std::string bytes);

protected:
    std::string bytes_;
};

class APPKIT_API NSMutableData : public NSData {
    NS_CLASS(NSMutableData, NSData)

    static appkit::Ref<NSMutableData> data();
    void appendData(NSData* other);
    void appendBytes(const void* bytes, NSUInteger length);
};

class APPKIT_API NSArray : public NSObject {
    NS_CLASS(NSArray, NSObject)

    static appkit::Ref<NSArray> array();
    static appkit::Ref<NSArray> arrayWithObject(NSObject* object);
    static appkit::Ref<NSArray> arrayWithObjects(std::initializer_list<NSObject*> objects);
    NSUInteger count() const { return items_.size(); }
    NSObject* objectAtIndex(NSUInteger index) const;
    NSObject* firstObject() const { return items_.empty() ? nullptr : items_.front().get(); }
    NSObject* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    NSUInteger indexOfObject(NSObject* object) const;
    BOOL containsObject(NSObject* object) const { return indexOfObject(object) != NSUInteger(NSNotFound); }
    appkit::Ref<NSString> description() override;

    class Iterator {
    public:
        explicit Iterator(const appkit::Ref<NSObject>* p) : p_(p) {}
        NSObject* operator*() const { return p_->get(); }
        Iterator& operator++()
        {
            ++p_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return p_ != o.p_; }
        bool operator==(const Iterator& o) const { return p_ == o.p_; }

    private:
        const appkit::Ref<NSObject>* p_;
    };
    Iterator begin() const { return Iterator(items_.data()); }
    Iterator end() const { return Iterator(items_.data() + items_.size()); }

protected:
    std::vector<appkit::Ref<NSObject>> items_;
};

// Range-for over an NSArray* or Ref<NSArray> (an empty range for nil).
inline NSArray::Iterator begin(const NSArray* a) { return a ? a->begin() : NSArray::Iterator(nullptr); }
inline NSArray::Iterator end(const NSArray* a) { return a ? a->end() : NSArray::Iterator(nullptr); }

class APPKIT_API NSMutableArray : public NSArray {
    NS_CLASS(NSMutableArray, NSArray)

    static appkit::Ref<NSMutableArray> array();
    void addObject(NSObject* object);
    void insertObject(NSObject* object, NSUInteger index);
    void removeObjectAtIndex(NSUInteger index);
    void removeObject(NSObject* object);
    void removeAllObjects();
};

class APPKIT_API NSDictionary : public NSObject {
    NS_CLASS(NSDictionary, NSObject)

    static appkit::Ref<NSDictionary> dictionary();
    static appkit::Ref<NSDictionary> dictionaryWithObject(NSObject* object, NSString* key);
    NSObject* objectForKey(NSString* key) const;
    NSUInteger count() const { return items_.size(); }
    appkit::Ref<NSArray> allKeys() const;
    appkit::Ref<NSString> description() override;

    // The stand-in's own iteration, in key order.
    const std::map<std::string, appkit::Ref<NSObject>>& entries() const { return items_; }

protected:
    std::map<std::string, appkit::Ref<NSObject>> items_;
};

class APPKIT_API NSMutableDictionary : public NSDictionary {
    NS_CLASS(NSMutableDictionary, NSDictionary)

    static appkit::Ref<NSMutableDictionary> dictionary();
    void setObject(NSObject* object, NSString* key);
    void removeObjectForKey(NSString* key);
    void removeAllObjects() { items_.clear(); }
};

class APPKIT_API NSIndexSet : public NSObject {
    NS_CLASS(NSIndexSet, NSObject)

    static appkit::Ref<NSIndexSet> indexSet();
    static appkit::Ref<NSIndexSet> indexSetWithIndex(NSUInteger index);
    static appkit::Ref<NSIndexSet> indexSetWithIndexesInRange(NSRange range);
    NSUInteger count() const { return set_.size(); }
    NSUInteger firstIndex() const;
    NSUInteger lastIndex() const;
    NSUInteger indexGreaterThanIndex(NSUInteger index) const;
    BOOL containsIndex(NSUInteger index) const { return set_.count(index) != 0; }
    // Copies up to maxCount indexes within *range (all when range is nil) into buffer and, with a
    // range, moves its start past the last one copied; answers the number copied.
    NSUInteger getIndexes(NSUInteger* buffer, NSUInteger maxCount, NSRange* range) const;
    BOOL isEqualToIndexSet(NSIndexSet* other) const { return other && other->set_ == set_; }
    appkit::Ref<NSString> description() override;

    const std::set<NSUInteger>& indexes() const { return set_; }

protected:
    std::set<NSUInteger> set_;
};

class APPKIT_API NSMutableIndexSet : public NSIndexSet {
    NS_CLASS(NSMutableIndexSet, NSIndexSet)

    static appkit::Ref<NSMutableIndexSet> indexSet();
    void addIndex(NSUInteger index) { set_.insert(index); }
    void addIndexes(NSIndexSet* other);
    void removeIndex(NSUInteger index) { set_.erase(index); }
    void removeAllIndexes() { set_.clear(); }
};
