// Core Animation layers and Core Graphics colours, as far as a view's background goes.
//
// Real CGColor is a counted Core Foundation object; so is this one (CGColorRetain/CGColorRelease,
// null-safe), created with a generic grey and an alpha whose components read back as {grey,
// alpha}. A CALayer retains its background colour. testing::liveColors() counts colours held.
#pragma once

#include "appkit/Runtime.h"

struct CGColor;
using CGColorRef = CGColor*;

APPKIT_API CGColorRef CGColorCreateGenericGray(CGFloat gray, CGFloat alpha);
APPKIT_API CGColorRef CGColorRetain(CGColorRef color);
APPKIT_API void CGColorRelease(CGColorRef color);
APPKIT_API const CGFloat* CGColorGetComponents(CGColorRef color);
APPKIT_API std::size_t CGColorGetNumberOfComponents(CGColorRef color);

class APPKIT_API CALayer : public NSObject {
    NS_CLASS(CALayer, NSObject)

    static appkit::Ref<CALayer> layer();
    CGColorRef backgroundColor() const { return background_; }
    void setBackgroundColor(CGColorRef color);
    void dealloc() override;

private:
    CGColorRef background_ = nullptr;
};
