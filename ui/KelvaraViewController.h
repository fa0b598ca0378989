// The base view controller of the tool panels and the live-object panels.
//
// It knows the host panel its view sits in, ends editing on Return (so a typed value is taken
// and no field keeps the focus), and shows a help document of the plug-in's help folder in an
// embedded web view (HTML) or PDF view. The web callbacks only log: pages run no script of ours.
#pragma once

#include "AITypes.h"

#include "appkit/AppKit.h"
#include "appkit/PDFKit.h"
#include "appkit/WebKit.h"

// Formats of help documents.
constexpr ai::int16 kHelpFormatPDF = 0;
constexpr ai::int16 kHelpFormatHTML = 1;

class Kelvara2_KelvaraViewController : public NSViewController,
                                       public NSTextFieldDelegate,
                                       public WebFrameLoadDelegate,
                                       public WebUIDelegate {
    NS_CLASS(Kelvara2_KelvaraViewController, NSViewController)

    NSViewController* initWithNibName(NSString* name, NSBundle* bundle) override;
    void dealloc() override;
    void awakeFromNib() override;
    // The panel's help button; nothing here.
    virtual void helpBtnAction(NSObject* sender);

    // Ends editing in the panel: the panel's window becomes first responder.
    void killFocus();
    // -control:textView:doCommandBySelector:: Return and Enter end editing (YES); all else NO.
    BOOL control(NSControl* control, NSTextView* textView, SEL command) override;
    // Shows "<plug-in folder>/Kelvara2_Help_US/<name>.html" (format 1) or ".pdf" (format 0).
    void displayContentsByName(const char* name, ai::int16 fileFormat);

    // -webView:windowScriptObjectAvailable: logs and gives the page the controller as "console".
    void webView(WebView* webView, WebScriptObject* scriptObject) override;
    // -webView:runJavaScriptAlertPanelWithMessage: logs; no panel is shown.
    void webView(WebView* webView, NSString* message) override;

    AIPanelRef thePanel() const { return thePanel_; }
    void setThePanel(AIPanelRef panel) { thePanel_ = panel; }
    WebView* webView() const { return webView_; }
    void setWebView(WebView* view) { webView_ = view; }
    PDFView* pdfView() const { return pdfView_; }
    void setPdfView(PDFView* view) { pdfView_ = view; }

    // Outlets.
    NSBox* separatorLine1 = nullptr; // optional
    NSBox* separatorLine2 = nullptr; // optional
    NSButton* helpBtn = nullptr;
    appkit::Ref<WebView> webView_;   // optional, retained
    ai::int16 fileFormat = kHelpFormatPDF;
    appkit::Ref<PDFView> pdfView_;   // optional, retained

private:
    AIPanelRef thePanel_ = nullptr;
};
