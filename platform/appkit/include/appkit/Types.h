// Scalar and geometry types of the AppKit stand-in, spelled as Cocoa spells them.
//
// CGFloat is double, NSInteger int64_t, BOOL bool with YES/NO. y grows upward; a frame is in its
// superview's coordinates and a window frame is measured from the main screen's bottom-left
// corner. The CG spellings are the same types.
#pragma once

#include <cstdint>
#include <limits>

#define APPKIT_API __attribute__((visibility("default")))

using CGFloat = double;
using NSInteger = std::int64_t;
using NSUInteger = std::uint64_t;
using BOOL = bool;
using NSTimeInterval = double;
constexpr BOOL YES = true;
constexpr BOOL NO = false;

constexpr NSInteger NSIntegerMax = std::numeric_limits<NSInteger>::max();
constexpr NSInteger NSIntegerMin = std::numeric_limits<NSInteger>::min();
constexpr NSUInteger NSUIntegerMax = std::numeric_limits<NSUInteger>::max();
// Cocoa's "no such index"; index answers compare against it as NSUInteger too.
constexpr NSInteger NSNotFound = NSIntegerMax;

struct NSPoint {
    CGFloat x = 0;
    CGFloat y = 0;
};
struct NSSize {
    CGFloat width = 0;
    CGFloat height = 0;
};
struct NSRect {
    NSPoint origin;
    NSSize size;
};
struct NSRange {
    NSUInteger location = 0;
    NSUInteger length = 0;
};
using CGPoint = NSPoint;
using CGSize = NSSize;
using CGRect = NSRect;

constexpr NSPoint NSZeroPoint{};
constexpr NSSize NSZeroSize{};
constexpr NSRect NSZeroRect{};

constexpr NSPoint NSMakePoint(CGFloat x, CGFloat y) { return {x, y}; }
constexpr NSSize NSMakeSize(CGFloat w, CGFloat h) { return {w, h}; }
constexpr NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }
constexpr NSRange NSMakeRange(NSUInteger location, NSUInteger length) { return {location, length}; }
constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) { return {x, y}; }
constexpr CGSize CGSizeMake(CGFloat w, CGFloat h) { return {w, h}; }
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }

constexpr CGFloat NSMinX(NSRect r) { return r.origin.x; }
constexpr CGFloat NSMinY(NSRect r) { return r.origin.y; }
constexpr CGFloat NSMaxX(NSRect r) { return r.origin.x + r.size.width; }
constexpr CGFloat NSMaxY(NSRect r) { return r.origin.y + r.size.height; }
constexpr CGFloat NSMidX(NSRect r) { return r.origin.x + r.size.width * 0.5; }
constexpr CGFloat NSMidY(NSRect r) { return r.origin.y + r.size.height * 0.5; }
constexpr CGFloat NSWidth(NSRect r) { return r.size.width; }
constexpr CGFloat NSHeight(NSRect r) { return r.size.height; }
constexpr BOOL NSEqualPoints(NSPoint a, NSPoint b) { return a.x == b.x && a.y == b.y; }
constexpr BOOL NSEqualSizes(NSSize a, NSSize b) { return a.width == b.width && a.height == b.height; }
constexpr BOOL NSEqualRects(NSRect a, NSRect b) { return NSEqualPoints(a.origin, b.origin) && NSEqualSizes(a.size, b.size); }
constexpr BOOL NSPointInRect(NSPoint p, NSRect r)
{
    return p.x >= NSMinX(r) && p.x < NSMaxX(r) && p.y >= NSMinY(r) && p.y < NSMaxY(r);
}
constexpr BOOL operator==(NSPoint a, NSPoint b) { return NSEqualPoints(a, b); }
constexpr BOOL operator==(NSSize a, NSSize b) { return NSEqualSizes(a, b); }
constexpr BOOL operator==(NSRect a, NSRect b) { return NSEqualRects(a, b); }
