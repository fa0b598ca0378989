// NSBox: a plain view with a title and a box type, used as a separator line.
#pragma once

#include "appkit/NSView.h"

using NSBoxType = NSUInteger;
constexpr NSBoxType NSBoxPrimary = 0;
constexpr NSBoxType NSBoxSecondary = 1;
constexpr NSBoxType NSBoxSeparator = 2;
constexpr NSBoxType NSBoxCustom = 4;

class APPKIT_API NSBox : public NSView {
    NS_CLASS(NSBox, NSView)

    NSString* title() const { return title_; }
    void setTitle(NSString* title) { title_ = title; }
    NSBoxType boxType() const { return boxType_; }
    void setBoxType(NSBoxType type) { boxType_ = type; }

private:
    appkit::Ref<NSString> title_;
    NSBoxType boxType_ = NSBoxPrimary;
};
