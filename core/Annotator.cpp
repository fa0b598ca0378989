// The readout's drawing through the annotator drawer (see the header).
#include "core/Annotator.h"

#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "tools/ToolCtrlr.h"

#include "AppContext.h"
#include "IAIError.h"
#include "IAIUnicodeString.h"

AIRect readoutBox(const AIRect& measured)
{
    return {measured.left, measured.bottom, measured.right, 2 * measured.bottom - measured.top};
}

ASErr KelvaraPlugin::DrawAnnotator(AIAnnotatorMessage* message)
{
    AppContext context(fPluginRef);
    // Without a tool panel's controller there is no text to show.
    if (!toolCtrlr || !message)
        return kNoErr;
    try {
        ai::UnicodeString text;
        try {
            if (AIErr err = toolCtrlr->getCurrentValuesInfo(text))
                return err; // the text could not be made: nothing is drawn
        } catch (const ai::Error& e) {
            if (e.code() != kNoErr)
                return e.code();
        } catch (...) {
            // A text builder's failure without a code leaves the text as it got: drawn as it is.
        }

        const AIAnnotatorDrawer drawer = message->drawer;
        AIPoint where{};
        sAIDocumentView->ArtworkPointToViewPoint(nullptr, &cursorPoint, &where);
        where.h += kReadoutOffset;
        where.v += kReadoutOffset;
        AIRect measured{};
        if (AIErr err = sAIAnnotatorDrawer->GetTextBounds(drawer, text.getInternal(), &where,
                                                           kReadoutBoundsFromBottomLeft, &measured))
            return err;
        const AIRect box = readoutBox(measured);
        sAIAnnotatorDrawer->SetColor(drawer, &kReadoutBoxColor);
        if (AIErr err = sAIAnnotatorDrawer->DrawRect(drawer, &box, true))
            return err;
        sAIAnnotatorDrawer->SetColor(drawer, &kReadoutTextColor);
        if (AIErr err = sAIAnnotatorDrawer->SetFontPreset(drawer, kAIAnnotatorTextDefaultFont))
            return err;
        if (AIErr err = sAIAnnotatorDrawer->DrawTextAligned(drawer, text.getInternal(), kReadoutCentred,
                                                             kReadoutCentred, &box))
            return err;
        annotationRect = box;
        return kNoErr;
    } catch (const ai::Error& e) {
        // The host string itself could not be made.
        return e.code();
    }
}
