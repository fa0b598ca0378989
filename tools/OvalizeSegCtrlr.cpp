// The straightening family's tips panel and its three controllers (see the header).
#include "tools/OvalizeSegCtrlr.h"

#include "core/KelvaraPlugin.h"
#include "ui/ZLKUIUtils.h"

namespace {

// Chooses what the shared tips panel shows from the class of the controller that opened it. Each
// constructor opens the same nib; when it wakes, awakeFromNib walks kTips, takes the first row
// whose test accepts fTool, and fills or hides the outlets from that row.
constexpr char kShiftConcaveTip[] = "Use Shift key for concave arcs.";
constexpr char kPictureType[] = "png";

struct Tips {
    bool (*matches)(ToolCtrlr*);
    const char* second;  // tips2Text
    const char* picture; // tips2Image, a bundle resource of kPictureType
    bool hideFirst;
};

// dynamic_cast also accepts classes derived from C, so a row for a base class would have to stand
// after the rows of its subclasses.
template <class C>
bool is(ToolCtrlr* tool)
{
    return dynamic_cast<C*>(tool) != nullptr;
}

const Tips kTips[] = {
    {&is<LinerizeHSegCtrlr>, "Use Shift key to switch to Vertical Straightener tool.", "pict_18030", false},
    {&is<OvalizeSeg1Ctrlr>, kShiftConcaveTip, "pict_18060", false},
    {&is<OvalizeSeg2Ctrlr>, kShiftConcaveTip, "pict_18070", true},
};

// The picture from the plug-in's own bundle; a missing resource leaves the view as the nib has it.
void showPicture(NSImageView* view, const char* name)
{
    auto* plugin = static_cast<KelvaraPlugin*>(gPlugin);
    if (!view || !plugin)
        return;
    NSBundle* bundle =
        NSBundle::bundleWithIdentifier(Kelvara2_ZLKUIUtils::getThisPluginPanelNSBundleIdentifier(plugin->GetPluginRef()));
    if (!bundle)
        return;
    appkit::Ref<NSString> path =
        bundle->pathForResource(NSString::stringWithUTF8String(name), NSString::stringWithUTF8String(kPictureType));
    if (!path)
        return;
    // alloc and init return an owned reference, which adopt takes over; the view retains the image
    // for itself.
    if (auto image = appkit::adopt(NSImage::alloc()->initWithContentsOfFile(path)))
        view->setImage(image);
}

} // namespace

NS_IMPLEMENT_CLASS(Kelvara2_IzeSegViewController)
    .outlet("tips1Image", &Self::tips1Image)
    .outlet("tips2Image", &Self::tips2Image)
    .outlet("tips1Text", &Self::tips1Text)
    .outlet("tips2Text", &Self::tips2Text);

void Kelvara2_IzeSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    // Without a controller there is no class to match, and the nib's contents stay.
    if (!fTool)
        return;
    for (const Tips& tips : kTips) {
        if (!tips.matches(fTool))
            continue;
        if (tips2Text)
            tips2Text->setStringValue(NSString::stringWithUTF8String(tips.second));
        showPicture(tips2Image, tips.picture);
        if (tips.hideFirst) {
            if (tips1Image)
                tips1Image->setHidden(true);
            if (tips1Text)
                tips1Text->setHidden(true);
        }
        return;
    }
}

LinerizeHSegCtrlr::LinerizeHSegCtrlr()
{
    // Called here and not in IzeSegCtrlr's constructor: while a base constructor runs, the
    // object's dynamic type is still the base, so a panel waking then would match no row of kTips.
    openPanel(Kelvara2_IzeSegViewController::alloc(), kIzeSegPanelNib);
}

OvalizeSeg1Ctrlr::OvalizeSeg1Ctrlr()
{
    openPanel(Kelvara2_IzeSegViewController::alloc(), kIzeSegPanelNib);
}

OvalizeSeg2Ctrlr::OvalizeSeg2Ctrlr()
{
    openPanel(Kelvara2_IzeSegViewController::alloc(), kIzeSegPanelNib);
}
