// NSNotification, NSNotificationCenter and NSRunLoop.
//
// Real Cocoa delivers notifications synchronously on the posting thread, as this one does: in
// registration order, to observers whose name and object match (a nil name or object matches any).
// An observer's selector is one of its registered actions, given the NSNotification. A freed
// object leaves the centre, both as observer and as observed object.
// The run loop has no sources: limitDateForMode runs one turn of the stand-in's pending work
// (web view loads commit there).
#pragma once

#include "appkit/NSCollections.h"

class APPKIT_API NSNotification : public NSObject {
    NS_CLASS(NSNotification, NSObject)

    static appkit::Ref<NSNotification> notificationWithName(NSString* name, NSObject* object,
                                                            NSDictionary* userInfo = nullptr);
    NSString* name() const { return name_; }
    NSObject* object() const { return object_; }
    NSDictionary* userInfo() const { return userInfo_; }

private:
    appkit::Ref<NSString> name_;
    NSObject* object_ = nullptr;  // not retained, as in Cocoa
    appkit::Ref<NSDictionary> userInfo_;
};

class APPKIT_API NSNotificationCenter : public NSObject {
    NS_CLASS(NSNotificationCenter, NSObject)

    static NSNotificationCenter* defaultCenter();
    void addObserver(NSObject* observer, SEL selector, NSString* name, NSObject* object);
    void removeObserver(NSObject* observer);
    void removeObserver(NSObject* observer, NSString* name, NSObject* object);
    void postNotification(NSNotification* notification);
    void postNotificationName(NSString* name, NSObject* object, NSDictionary* userInfo = nullptr);
};

APPKIT_API extern NSString* const NSDefaultRunLoopMode;

class APPKIT_API NSRunLoop : public NSObject {
    NS_CLASS(NSRunLoop, NSObject)

    static NSRunLoop* currentRunLoop();
    // Runs one run-loop turn.
    void limitDateForMode(NSString* mode);
};
