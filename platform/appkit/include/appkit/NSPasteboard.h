// NSPasteboard and NSDraggingInfo.
//
// Real pasteboards are shared between processes. These are named, in-process stores: declaring
// types clears the data, and setData for an undeclared type answers NO. testing::reset() empties
// them. The drag of a table row writes to NSDragPboard, emptied at the start of each drag.
// NSDraggingInfo (a protocol in Cocoa, a class here) describes a drag in progress: every operation
// is offered from the application's own tables.
#pragma once

#include "appkit/NSCollections.h"

APPKIT_API extern NSString* const NSDragPboard;
APPKIT_API extern NSString* const NSGeneralPboard;

using NSDragOperation = NSUInteger;
constexpr NSDragOperation NSDragOperationNone = 0;
constexpr NSDragOperation NSDragOperationCopy = 1;
constexpr NSDragOperation NSDragOperationLink = 2;
constexpr NSDragOperation NSDragOperationGeneric = 4;
constexpr NSDragOperation NSDragOperationPrivate = 8;
constexpr NSDragOperation NSDragOperationMove = 16;
constexpr NSDragOperation NSDragOperationDelete = 32;
constexpr NSDragOperation NSDragOperationEvery = NSUIntegerMax;

class APPKIT_API NSPasteboard : public NSObject {
    NS_CLASS(NSPasteboard, NSObject)

    static NSPasteboard* pasteboardWithName(NSString* name);
    NSInteger declareTypes(NSArray* types, NSObject* owner);
    NSArray* types() const { return types_; }
    BOOL setData(NSData* data, NSString* type);
    NSData* dataForType(NSString* type) const;
    NSString* name() const { return name_; }

    // Stand-in internals.
    void appkitClear();

private:
    appkit::Ref<NSString> name_;
    appkit::Ref<NSMutableArray> types_;
    appkit::Ref<NSMutableDictionary> data_;
    NSInteger changeCount_ = 0;
};

class APPKIT_API NSDraggingInfo : public NSObject {
    NS_CLASS(NSDraggingInfo, NSObject)

    NSPasteboard* draggingPasteboard() const { return pasteboard_; }
    NSObject* draggingSource() const { return source_; }
    NSDragOperation draggingSourceOperationMask() const { return NSDragOperationEvery; }

    // Stand-in internals.
    void appkitSet(NSPasteboard* pasteboard, NSObject* source)
    {
        pasteboard_ = pasteboard;
        source_ = source;
    }

private:
    NSPasteboard* pasteboard_ = nullptr;
    NSObject* source_ = nullptr;
};
