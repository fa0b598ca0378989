// The base panel view controller (see the header).
#include "ui/KelvaraViewController.h"

#include "core/KelvaraSuites.h"

#include "IAIError.h"
#include "IAIFilePath.h"
#include "IAIUnicodeString.h"

#include <string>

namespace {

// Connects a panel's nib outlets, ends text editing and loads help documents into the embedded
// views. displayContentsByName gets its address from helpDocumentURL, which builds it from the
// plug-in file's own location, then hands it to the web view or the PDF view. control turns Return
// into a killFocus call, which does nothing until setThePanel has supplied the host panel.
// Failures along these paths end quietly, with no error for the caller.
constexpr char kHelpFolderName[] = "Kelvara2_Help_US";
// URL texts are taken up to this many bytes.
constexpr std::size_t kMaxURLBytes = 1023;

// The URL of a help document beside the plug-in, or empty when it cannot be made.
std::string helpDocumentURL(const char* name, const char* extension)
{
    try {
        SPPlatformFileSpec spec{};
        // gPlugin is tested first because the call dereferences it.
        if (!gPlugin || sSPPlugins->GetPluginFileSpecification(gPlugin->GetPluginRef(), &spec) != kNoErr)
            return {};
        ai::FilePath path(spec);
        // Drops the plug-in file's own name, leaving the folder that holds it, so the help folder
        // is looked up beside the plug-in.
        path.RemoveComponent();
        path.AddComponent(ai::UnicodeString(kHelpFolderName));
        path.AddComponent(ai::UnicodeString(name));
        path.AddExtension(ai::UnicodeString(extension));
        std::string url = path.GetAsURL(false).as_UTF8();
        // Percent-encoded URLs are ASCII, so a byte cut cannot split a character.
        if (url.size() > kMaxURLBytes)
            url.resize(kMaxURLBytes);
        return url;
    } catch (const ai::Error&) {
        return {};
    }
}

} // namespace

// A nib may leave out the outlets marked Optional, so displayContentsByName tests webView_ and
// pdfView_ before using them.
NS_IMPLEMENT_CLASS(Kelvara2_KelvaraViewController)
    .outlet("separatorLine1", &Self::separatorLine1, appkit::Optional)
    .outlet("separatorLine2", &Self::separatorLine2, appkit::Optional)
    .outlet("helpBtn", &Self::helpBtn)
    .outlet("webView", &Self::webView_, appkit::Optional)
    .outlet("pdfView", &Self::pdfView_, appkit::Optional)
    .action("helpBtnAction:", &Self::helpBtnAction);

NSViewController* Kelvara2_KelvaraViewController::initWithNibName(NSString* name, NSBundle* bundle)
{
    NSViewController* self = super::initWithNibName(name, bundle);
    if (self)
        setThePanel(nullptr);
    return self;
}

void Kelvara2_KelvaraViewController::dealloc()
{
    super::dealloc();
}

void Kelvara2_KelvaraViewController::awakeFromNib()
{
    super::awakeFromNib();
}

void Kelvara2_KelvaraViewController::helpBtnAction(NSObject*) {}

void Kelvara2_KelvaraViewController::killFocus()
{
    if (!thePanel_)
        return;
    AIPanelPlatformWindow platform = nullptr;
    if (sAIPanel->GetPlatformWindow(thePanel_, &platform) != kNoErr || !platform)
        return;
    // A null responder makes the window itself first responder, which closes the field's editing
    // session.
    if (NSWindow* window = static_cast<NSView*>(platform)->window())
        window->makeFirstResponder(nullptr);
}

// YES marks the command as handled, so the text system does not act on Return itself; NO leaves
// other commands, such as Tab, to their default handling.
BOOL Kelvara2_KelvaraViewController::control(NSControl*, NSTextView*, SEL command)
{
    if (command == SEL("insertNewline:")) {
        killFocus();
        return YES;
    }
    return NO;
}

void Kelvara2_KelvaraViewController::displayContentsByName(const char* name, ai::int16 format)
{
    // With other formats refused here, "not HTML" can only mean PDF in the code below.
    if (!name || (format != kHelpFormatHTML && format != kHelpFormatPDF))
        return;
    const std::string url = helpDocumentURL(name, format == kHelpFormatHTML ? "html" : "pdf");
    if (url.empty())
        return;
    appkit::Ref<NSURL> address = NSURL::URLWithString(NSString::stringWithUTF8String(url.c_str()));
    if (!address)
        return;
    if (format == kHelpFormatHTML) {
        if (webView_)
            webView_->mainFrame()->loadRequest(NSURLRequest::requestWithURL(address));
        return;
    }
    // alloc/init already yields an owned reference; adopt takes it over without another retain and
    // releases it on return.
    auto document = appkit::adopt(PDFDocument::alloc()->initWithURL(address));
    if (pdfView_) {
        pdfView_->setDocument(document); // the view keeps its own reference
        pdfView_->setAutoScales(YES);
    }
}

void Kelvara2_KelvaraViewController::webView(WebView*, WebScriptObject* scriptObject)
{
    NSLog("%@ received %@", this, SEL("webView:windowScriptObjectAvailable:"));
    // Scripts in the page then find this controller under window.console.
    if (scriptObject)
        scriptObject->setValue(this, "console"_ns);
}

void Kelvara2_KelvaraViewController::webView(WebView*, NSString* message)
{
    NSLog("%@ received %@ with '%@'", this, SEL("webView:runJavaScriptAlertPanelWithMessage:"), message);
}
