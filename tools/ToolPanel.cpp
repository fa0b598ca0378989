// The tool panels' base view controller (see the header).
#include "tools/ToolPanel.h"

#include "core/KelvaraGlobals.h"
#include "tools/ToolCtrlr.h"
#include "tools/ToolTable.h"
#include "ui/ZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

// Ties a tool's option panel to the controller that owns it. The controller is handed over between
// init and the loading of the nib, awakeFromNib then takes its panel, and later readout calls pull
// its text into the label.
NS_IMPLEMENT_CLASS(Kelvara2_ToolViewController).outlet("currentValuesInfo", &Self::currentValuesInfo);

NSViewController* Kelvara2_ToolViewController::initWithNibName(NSString* name, NSBundle* bundle)
{
    NSViewController* self = super::initWithNibName(name, bundle);
    if (self) {
        setThePanel(nullptr);
        // Because init clears the controller, it must be set after this method; one given earlier
        // would be lost.
        setFTool(nullptr);
    }
    return self;
}

void Kelvara2_ToolViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (fTool)
        setThePanel(fTool->panel);
    if (currentValuesInfo)
        currentValuesInfo->setStringValue(NSString::string());
}

void Kelvara2_ToolViewController::helpBtnAction(NSObject*)
{
    killFocus();
    // Keeps the subscript inside toolHelpIndex and off the -1 entries of the gaps.
    if (!g || !isToolIndex(g->currentTool))
        return;
    g->helpTopic = toolHelpIndex[g->currentTool];
    // The help panel (KelvaraPlugin::ShowHelpPanel) shows the topic here once it exists.
}

void Kelvara2_ToolViewController::setCurrentValuesInfo()
{
    if (!fTool || !currentValuesInfo)
        return;
    std::string text;
    try {
        ai::UnicodeString info;
        if (fTool->getCurrentValuesInfo(info) == kNoErr)
            text = info.as_UTF8();
    } catch (const ai::Error&) {
        // A failed readout blanks the label instead of leaving old values on show.
        text.clear();
    }
    if (appkit::Ref<NSString> shown = NSString::stringWithUTF8String(utf8Head(text, kMaxFieldTextBytes).c_str()))
        currentValuesInfo->setStringValue(shown);
}

void Kelvara2_ToolViewController::sendParameters() {}
