// NSColor: the shared, named system colours a label uses.
//
// Real NSColor is a full colour model. These are the few named colours the plug-in sets on labels,
// each one shared object, so colours compare by identity.
#pragma once

#include "appkit/NSString.h"

class APPKIT_API NSColor : public NSObject {
    NS_CLASS(NSColor, NSObject)

    static NSColor* controlTextColor();
    static NSColor* disabledControlTextColor();
    static NSColor* textColor();
    static NSColor* labelColor();
    NSString* colorName() const { return name_; }
    appkit::Ref<NSString> description() override;

    // Stand-in internals.
    static NSColor* named(const std::string& name);

private:
    NSString* name_ = nullptr;
};
