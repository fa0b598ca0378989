// The About dialog's window controller (see the header).
#include "help/AboutDialogController.h"

#include "core/KelvaraSuites.h"

#include <string>

namespace {

constexpr char kVersionText[] = "Version 2.1";
// The host's URL suite takes a NUL-terminated address of at most this many bytes.
constexpr std::size_t kMaxURLBytes = 255;

} // namespace

// Ties the names used in the nib to the members here; renaming one side alone would break the
// connection.
NS_IMPLEMENT_CLASS(Kelvara2_AboutDialogController)
    .outlet("versionLabel", &Self::versionLabel)
    .action("openURLAction:", &Self::openURLAction)
    .action("okAction:", &Self::okAction);

NSWindowController* Kelvara2_AboutDialogController::initWithWindow(NSWindow* window)
{
    return super::initWithWindow(window);
}

void Kelvara2_AboutDialogController::windowDidLoad()
{
    super::windowDidLoad();
    // The outlet is null when the nib did not connect it; the dialog then opens without the
    // version text.
    if (versionLabel)
        versionLabel->setStringValue(NSString::stringWithUTF8String(kVersionText));
}

void Kelvara2_AboutDialogController::openURLAction(NSButton* sender)
{
    AIBoolean browser = false;
    // A failed query counts as no browser, and the click does nothing.
    if (!sender || sAIURL->IsBrowserAvailable(&browser) != kNoErr || !browser)
        return;
    NSString* title = sender->title();
    if (!title)
        return;
    std::string url = title->str();
    // Counts bytes, not characters; the terminating NUL comes on top, from c_str().
    if (url.size() > kMaxURLBytes)
        url.resize(kMaxURLBytes);
    sAIURL->OpenURL(url.c_str());
}

void Kelvara2_AboutDialogController::okAction(NSObject*)
{
    // Ends the loop started by runModalForWindow but leaves the window open; AboutDialog closes it
    // afterwards.
    NSApp->stopModalWithCode(0);
}
