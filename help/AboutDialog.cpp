// Runs the About dialog (see the header).
#include "help/AboutDialog.h"

#include "help/AboutDialogController.h"

AboutDialog::AboutDialog()
{
    auto controller = appkit::adopt(static_cast<Kelvara2_AboutDialogController*>(
        Kelvara2_AboutDialogController::alloc()->initWithWindowNibName("AboutDialogController_US"_ns)));
    if (!controller)
        return;
    // A nib that failed to load gives no window: there is nothing to run.
    NSWindow* window = controller->window();
    if (!window)
        return;
    NSApp->runModalForWindow(window); // the code is not used
    window->close();
}

AboutDialog::~AboutDialog() = default;
