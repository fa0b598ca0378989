// CGColor counting and CALayer.
#include "Internal.h"
#include "appkit/QuartzCore.h"
#include "appkit/Testing.h"

using namespace appkit;

// Counts references to colours by hand and lets a layer hold one as its background. A new colour
// starts at count 1, owned by whoever created it; the release that brings it to 0 deletes it and
// lowers the live total that tests read.
struct CGColor {
    NSInteger count = 1;
    CGFloat components[2] = {0, 1};
};

namespace {
NSInteger liveColorCount = 0;
}

CGColorRef CGColorCreateGenericGray(CGFloat gray, CGFloat alpha)
{
    auto* c = new CGColor;
    c->components[0] = gray;
    c->components[1] = alpha;
    ++liveColorCount;
    return c;
}

CGColorRef CGColorRetain(CGColorRef color)
{
    if (color) ++color->count;
    return color;
}

void CGColorRelease(CGColorRef color)
{
    if (!color) return;
    if (--color->count == 0) {
        --liveColorCount;
        delete color;
    }
}

const CGFloat* CGColorGetComponents(CGColorRef color) { return color ? color->components : nullptr; }
std::size_t CGColorGetNumberOfComponents(CGColorRef color) { return color ? 2 : 0; }

NSInteger appkit::testing::liveColors() { return liveColorCount; }

NS_IMPLEMENT_CLASS(CALayer);

Ref<CALayer> CALayer::layer() { return adopt(alloc()); }

void CALayer::setBackgroundColor(CGColorRef color)
{
    // Retaining first matters when the same colour is set again: its count goes 1, 2, 1 instead of
    // reaching 0 and being deleted.
    CGColorRetain(color);
    CGColorRelease(background_);
    background_ = color;
}

void CALayer::dealloc()
{
    CGColorRelease(background_);
    background_ = nullptr;
    super::dealloc();
}
