// NSStepper and NSSlider: clamped numbers, arrow clicks and slides.
#include "Internal.h"
#include "appkit/AppKit.h"

#include <algorithm>
#include <cmath>

using namespace appkit;

// Keeps stepper and slider values inside their range and sends the control's action as they
// change. A mouse press on a stepper becomes one arrow click, up or down by the half that was hit,
// while a slider takes a whole list of positions as one slide.
NS_IMPLEMENT_CLASS(NSStepper);
NS_IMPLEMENT_CLASS(NSSlider);

void NSStepper::setDoubleValue(double value) { value_ = std::clamp(value, min_, std::max(min_, max_)); }

void NSStepper::appkitClickArrow(bool up)
{
    // The action can drop the last other reference to the stepper, so it is held until the method
    // ends.
    Ref<NSStepper> keep(this);
    double v = value_ + (up ? increment_ : -increment_);
    // With a range of 0 to 10, value 9 and increment 2, up gives 11, which becomes 0 when wrapping
    // and 10 otherwise.
    if (v > max_) v = valueWraps_ ? min_ : max_;
    else if (v < min_) v = valueWraps_ ? max_ : min_;
    value_ = v;
    sendAction(action_, target_);
}

void NSStepper::mouseDown(NSEvent* event)
{
    if (!enabled_ || !event) return;
    NSRect f = appkitFrameInWindow();
    appkitClickArrow(event->locationInWindow().y >= NSMidY(f));
}

void NSStepper::performClick(NSObject*)
{
    if (enabled_) appkitClickArrow(true);
}

NSView* NSSlider::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    continuous_ = true;
    return this;
}

double NSSlider::clamp(double v) const { return std::clamp(v, min_, std::max(min_, max_)); }

void NSSlider::setMinValue(double v)
{
    min_ = v;
    value_ = clamp(value_);
}

void NSSlider::setMaxValue(double v)
{
    max_ = v;
    value_ = clamp(value_);
}

void NSSlider::setDoubleValue(double value) { value_ = clamp(value); }

void NSSlider::appkitSlide(const std::vector<double>& values)
{
    Ref<NSSlider> keep(this);
    for (double v : values) {
        v = clamp(v);
        if (tickValuesOnly_ && tickMarks_ > 1) {
            double step = (max_ - min_) / static_cast<double>(tickMarks_ - 1);
            // From 0 to 10 with 5 tick marks the step is 2.5, so 6 is 2.4 steps up, rounds to 2
            // and lands on 5.
            v = min_ + std::round((v - min_) / step) * step;
        }
        value_ = v;
        if (continuous_) sendAction(action_, target_);
    }
    if (!continuous_ && !values.empty()) sendAction(action_, target_);
}
