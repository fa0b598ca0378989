// Arrow-key stepping of a numeric field (see the header).
#include "ui/ZelkKV2TextField.h"

NS_IMPLEMENT_CLASS(ZelkKV2TextField);

void ZelkKV2TextField::awakeFromNib()
{
    super::awakeFromNib();
    stepper_ = nullptr;
}

void ZelkKV2TextField::keyUp(NSEvent* event)
{
    // The arrow keys carry the numeric-pad flag; other modifiers do not matter.
    if (!stepper_ || !event || (event->modifierFlags() & NSNumericPadKeyMask) == 0)
        return;
    NSString* characters = event->charactersIgnoringModifiers();
    if (!characters || characters->length() != 1)
        return;
    // Arrow characters lie outside the basic range: read the one UTF-16 unit from its UTF-8.
    const std::string& bytes = characters->str();
    char32_t key = 0;
    if (bytes.size() == 3 && (static_cast<unsigned char>(bytes[0]) & 0xF0) == 0xE0)
        key = (char32_t(bytes[0] & 0x0F) << 12) | (char32_t(bytes[1] & 0x3F) << 6) | char32_t(bytes[2] & 0x3F);

    NSString* current = stringValue();
    double value = current ? current->doubleValue() : 0; // the leading number; units are ignored
    const double increment = stepper_->increment();
    if (key == NSUpArrowFunctionKey) {
        value += increment;
        if (stepper_->maxValue() < value)
            value = stepper_->maxValue();
    } else if (key == NSDownArrowFunctionKey) {
        value -= increment;
        // Written so that a value that is not a number also takes the minimum.
        if (!(value >= stepper_->minValue()))
            value = stepper_->minValue();
    } else {
        return;
    }
    setStringValue(NSNumber::numberWithDouble(value)->stringValue());
    sendAction(action(), delegate());
}
