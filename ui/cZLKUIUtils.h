// Static helpers of the controllers that are not Cocoa classes (panel start-up and shut-down,
// parameter setters): some forward to Kelvara2_ZLKUIUtils, the others stand alone.
#pragma once

#include "AITypes.h"

class NSView;
namespace ai {
class UnicodeString;
}

class cZLKUIUtils {
public:
    static AIPoint getScreenCenterOfPanel(AIPanelRef panel);
    // Answers the view's size in panel units (divided by the display scaling).
    static AISize attachTheView(NSView* view, AIPanelRef panel);
    // The plug-in passes null for the side panel.
    static AIPoint getLocationOfPanel(AIPanelRef panel, AIPanelRef sidePanel);
    static void recalculateKeyViewLoopOfThePanel(AIPanelRef panel);
    static ai::int32 getSeedByTime();

    // The modifier keys held now.
    static bool isCommandKeyPressed();
    static bool isOptionKeyPressed();
    static bool isShiftKeyPressed();

    // Sets gDisplayScaling for a panel made with that resizable flag: 1 in the CS6 and CC
    // builds; the host's factor in the 2019 (application preference) and 2020 (user suite)
    // builds, never below 1. Answers 0.
    static AIErr setupDisplayScaling(AIPanelRef panel, ai::uint8 resizable);
    // Moves the panel to a screen point; answers 0 whatever the host answers.
    static AIErr Move(AIPanelRef panel, AIPoint location);

    // Reads typed text as a length (an expression, in the document's ruler units), clamps it to
    // [min, max] and formats it back with units and `precision` decimals into outText; the
    // clamped value goes to outValue and 0 is answered. Text the host cannot read answers its
    // code ('NUM?') and leaves outValue as the caller set it (the value the field had), with that
    // old value formatted into outText: the setter then stores nothing and the field shows the
    // old value again.
    static AIErr evaluateExpression(const ai::UnicodeString& text, AIReal min, AIReal max, ai::uint32 precision,
                                    ai::UnicodeString& outText, AIReal& outValue);
};
