// The Cocoa helpers (see the header).
#include "ui/ZLKUIUtils.h"

#include "core/KelvaraSuites.h"

#include "IAIError.h"
#include "IAIFilePath.h"
#include "IAIUnicodeString.h"

#include <chrono>
#include <cmath>
#include <string>

double gDisplayScaling = 1.0;
ai::int32 gPanelPosOffset = 0;

namespace {

// The host's reverse-domain prefix of plug-in bundle identifiers; the bundle's Info.plist
// declares the same.
constexpr char kBundleIdentifierPrefix[] = "local.kelvarahost.plugin.";
// The plug-in file's name is taken up to this many bytes.
constexpr std::size_t kMaxPluginNameBytes = 255;

// Layer background of an attached view: generic grey 0.9, opaque.
constexpr CGFloat kPanelBackgroundGray = 0.9;
constexpr CGFloat kPanelBackgroundAlpha = 1.0;

// Default positions: a ninth of the screen in from its top-left corner, stepping down and right
// by kCascadeStep up to kMaxCascadeOffset, then starting again.
constexpr double kOneNinth = 0.1111111111111111;
constexpr ai::int32 kCascadeStep = 64;
constexpr ai::int32 kMaxCascadeOffset = 320;
// The saved location is the window's top-left less one point across and plus two down (the host
// places panels by the same rule, so a location read back is the one given).
constexpr double kLocationXAdjust = 1.0;
constexpr double kLocationYAdjust = 2.0;
constexpr double kSidePanelOverlap = 2.0;

void storeText(const std::string& utf8, NSTextField* field, NSStepper* stepper)
{
    appkit::Ref<NSString> text = NSString::stringWithUTF8String(utf8Head(utf8, kMaxFieldTextBytes).c_str());
    if (!text)
        return;
    if (field)
        field->setStringValue(text);
    if (stepper)
        stepper->setStringValue(text);
}

// Formats through the host into a string; an empty text when the host refuses.
template <class F>
std::string hostText(F&& format)
{
    try {
        ai::UnicodeString out;
        if (format(out.getInternal()) != kNoErr)
            return {};
        return out.as_UTF8();
    } catch (const ai::Error&) {
        return {};
    }
}

NSView* platformView(AIPanelRef panel)
{
    AIPanelPlatformWindow view = nullptr;
    if (!panel || sAIPanel->GetPlatformWindow(panel, &view) != kNoErr)
        return nullptr;
    return static_cast<NSView*>(view);
}

NSSize mainScreenSize()
{
    NSScreen* screen = NSScreen::mainScreen();
    return screen ? screen->frame().size : NSSize{};
}

NSRect windowFrame(NSView* view)
{
    NSWindow* window = view ? view->window() : nullptr;
    return window ? window->frame() : NSRect{};
}

ai::int32 truncated(double v)
{
    return static_cast<ai::int32>(std::trunc(v));
}

} // namespace

NS_IMPLEMENT_CLASS(Kelvara2_ZLKUIUtils);

std::string utf8Head(std::string text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // Back off over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

appkit::Ref<NSString> Kelvara2_ZLKUIUtils::getThisPluginPanelNSBundleIdentifier(SPPluginRef plugin)
{
    std::string name;
    try {
        SPPlatformFileSpec spec{};
        if (sSPPlugins->GetPluginFileSpecification(plugin, &spec) == kNoErr)
            name = utf8Head(ai::FilePath(spec).GetFileName(false).as_UTF8(), kMaxPluginNameBytes);
    } catch (const ai::Error&) {
        name.clear();
    }
    return NSString::stringWithFormat("%@%@", NSString::stringWithUTF8String(kBundleIdentifierPrefix),
                                      NSString::stringWithUTF8String(name.c_str()));
}

void Kelvara2_ZLKUIUtils::validateStepper(NSStepper* stepper, double min, double max, double inc)
{
    if (!stepper)
        return;
    stepper->setMinValue(min);
    stepper->setMaxValue(max);
    stepper->setIncrement(inc);
    stepper->setAutorepeat(YES);
}

NSSize Kelvara2_ZLKUIUtils::attachTheView(NSView* view, AIPanelRef panel)
{
    NSView* container = platformView(panel);
    const NSRect frame = view ? view->frame() : NSRect{};
    if (view) {
        appkit::Ref<CALayer> layer = CALayer::layer();
        CGColorRef grey = CGColorCreateGenericGray(kPanelBackgroundGray, kPanelBackgroundAlpha);
        layer->setBackgroundColor(grey);
        view->setWantsLayer(YES);
        view->setLayer(layer);
        CGColorRelease(grey);
    }
    if (container) {
        container->setFrame(frame);
        if (view)
            container->addSubview(view);
    }
    return {frame.size.width / gDisplayScaling, frame.size.height / gDisplayScaling};
}

void Kelvara2_ZLKUIUtils::storeLongValue(long value, NSTextField* field, NSStepper* stepper)
{
    storeText(std::to_string(value), field, stepper);
}

void Kelvara2_ZLKUIUtils::storeNoUintsValue(double value, ai::int32 precision, NSTextField* field,
                                            NSStepper* stepper)
{
    const std::string text = hostText([&](AIUStr out) {
        return sAIUser->IUAIRealToString(static_cast<AIReal>(value), static_cast<ai::int16>(precision), out);
    });
    storeText(text, field, stepper);
}

void Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(double points, ai::int32 precision, NSTextField* field,
                                                      NSStepper* stepper)
{
    const std::string text = hostText(
        [&](AIUStr out) { return sAIUser->IUAIRealToStringUnits(static_cast<AIReal>(points), precision, out); });
    storeText(text, field, stepper);
}

void Kelvara2_ZLKUIUtils::storeAIUnicodeString(const ai::UnicodeString& text, NSTextField* field,
                                               NSStepper* stepper)
{
    std::string utf8;
    try {
        utf8 = text.as_UTF8();
    } catch (const ai::Error&) {
        utf8.clear();
    }
    storeText(utf8, field, stepper);
}

void Kelvara2_ZLKUIUtils::takeTypedText(NSObject* sender, const TypedTextSetter& setter, NSTextField* field,
                                        NSStepper* stepper)
{
    auto* control = appkit::cast<NSControl>(sender);
    if (!control || !setter)
        return;
    NSString* typed = control->stringValue();
    const std::string text = utf8Head(typed ? typed->UTF8String() : "", kMaxFieldTextBytes);
    try {
        ai::UnicodeString shown;
        // Text that cannot be read stores nothing; the setter gives back the old value to show.
        setter(ai::UnicodeString(text), shown);
        storeAIUnicodeString(shown, field, stepper);
    } catch (const ai::Error&) {
        // No host string to read or show: the field keeps what was typed, the record is unchanged.
    }
}

AIPoint Kelvara2_ZLKUIUtils::getLocationOfPanel(AIPanelRef panel, AIPanelRef sidePanel)
{
    NSView* view = platformView(panel);
    const NSRect w = windowFrame(view);
    const NSSize v = view ? view->frame().size : NSSize{};
    const NSSize screen = mainScreenSize();

    ai::int32 x = truncated((w.size.width - v.width) * 0.5 + w.origin.x - kLocationXAdjust);
    const ai::int32 y = truncated(screen.height - w.origin.y - w.size.height + kLocationYAdjust);

    if (sidePanel) {
        const double sideWidth = windowFrame(platformView(sidePanel)).size.width;
        if (x + w.size.width + sideWidth - kSidePanelOverlap <= screen.width)
            x = truncated(x + w.size.width);
        else
            x = truncated(x - sideWidth);
        return {x, y};
    }
    if (x < 0 || y < 0 || x > screen.width - v.width * 0.5 || y > screen.height - v.height * 0.5)
        return getScreenCenterOfPanel(panel);
    return {x, y};
}

AIPoint Kelvara2_ZLKUIUtils::getScreenCenterOfPanel(AIPanelRef)
{
    const NSSize screen = mainScreenSize();
    if (gPanelPosOffset > kMaxCascadeOffset)
        gPanelPosOffset = 0;
    const ai::int32 offset = gPanelPosOffset;
    gPanelPosOffset += kCascadeStep;
    return {truncated(screen.width * kOneNinth) + offset, truncated(screen.height * kOneNinth) + offset};
}

void Kelvara2_ZLKUIUtils::setEnabledLabel(NSTextField* label, BOOL enabled)
{
    if (!label)
        return;
    label->setEnabled(enabled);
    label->setTextColor(enabled ? NSColor::controlTextColor() : NSColor::disabledControlTextColor());
}

void Kelvara2_ZLKUIUtils::recalculateKeyViewLoopOfThePanel(AIPanelRef panel)
{
    NSView* view = platformView(panel);
    if (NSWindow* window = view ? view->window() : nullptr)
        window->recalculateKeyViewLoop();
}

ai::int32 Kelvara2_ZLKUIUtils::getSeedByTime()
{
    using namespace std::chrono;
    constexpr long long kNanosecondsPerSecond = 1000000000LL;
    long long ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    long long fraction = ns % kNanosecondsPerSecond;
    if (fraction < 0) // a clock set before 1970
        fraction += kNanosecondsPerSecond;
    return static_cast<ai::int32>(fraction);
}
