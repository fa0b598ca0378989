// NSStepper and NSSlider.
//
// A stepper holds a number within [minValue, maxValue] (Cocoa's defaults 0, 59, increment 1,
// autorepeat and valueWraps on). A set value is clamped: setStringValue("12.50 mm") → 12.5. A
// click on the upper half of the frame adds the increment, on the lower half subtracts it; past a
// limit the value wraps to the other limit when valueWraps is on, else stays at the limit. Each
// click sends the action.
// A slider (Cocoa's defaults 0 to 1, continuous) is always clamped, also when its limits change:
// 1000 on a 0–100 slider reads 100. A user slide passes through the given values, each clamped
// (and, with allowsTickMarkValuesOnly, moved to the nearest tick mark); a continuous slider acts
// per value, another once at the end.
#pragma once

#include "appkit/NSControl.h"

#include <vector>

class APPKIT_API NSStepper : public NSControl {
    NS_CLASS(NSStepper, NSControl)

    double minValue() const { return min_; }
    void setMinValue(double v) { min_ = v; }
    double maxValue() const { return max_; }
    void setMaxValue(double v) { max_ = v; }
    double increment() const { return increment_; }
    void setIncrement(double v) { increment_ = v; }
    BOOL autorepeat() const { return autorepeat_; }
    void setAutorepeat(BOOL v) { autorepeat_ = v; }
    BOOL valueWraps() const { return valueWraps_; }
    void setValueWraps(BOOL v) { valueWraps_ = v; }

    void setDoubleValue(double value) override;
    void mouseDown(NSEvent* event) override;
    void performClick(NSObject* sender) override;

    // Stand-in internals: one click on the up (or down) arrow, then the action.
    void appkitClickArrow(bool up);

private:
    double min_ = 0;
    double max_ = 59;
    double increment_ = 1;
    bool autorepeat_ = true;
    bool valueWraps_ = true;
};

class APPKIT_API NSSlider : public NSControl {
    NS_CLASS(NSSlider, NSControl)

    NSView* initWithFrame(NSRect frame) override;
    double minValue() const { return min_; }
    void setMinValue(double v);
    double maxValue() const { return max_; }
    void setMaxValue(double v);
    BOOL isContinuous() const { return continuous_; }
    void setContinuous(BOOL v) { continuous_ = v; }
    NSInteger numberOfTickMarks() const { return tickMarks_; }
    void setNumberOfTickMarks(NSInteger n) { tickMarks_ = n; }
    BOOL allowsTickMarkValuesOnly() const { return tickValuesOnly_; }
    void setAllowsTickMarkValuesOnly(BOOL v) { tickValuesOnly_ = v; }
    double altIncrementValue() const { return altIncrement_; }
    void setAltIncrementValue(double v) { altIncrement_ = v; }

    void setDoubleValue(double value) override;

    // Stand-in internals: a user drag through the values.
    void appkitSlide(const std::vector<double>& values);

private:
    double clamp(double v) const;
    double min_ = 0;
    double max_ = 1;
    bool continuous_ = true;
    NSInteger tickMarks_ = 0;
    bool tickValuesOnly_ = false;
    double altIncrement_ = 0;
};
