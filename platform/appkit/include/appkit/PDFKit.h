// PDFKit's PDFDocument and PDFView.
//
// Real PDFKit renders pages. Here a document is a file starting with "%PDF-" whose page count is
// the number of its "/Type /Page" objects (at least 1); initWithURL answers nil for anything else.
// A PDF view keeps its document (retained), autoScales, the current page and a back/forward list
// of pages: setDocument shows page 0 and clears the list; goToFirstPage from another page pushes
// that page onto the back list, as user paging (testing::goToPage) does. Every member call is kept
// in a call log for tests.
#pragma once

#include "appkit/NSURL.h"
#include "appkit/NSView.h"

class APPKIT_API PDFDocument : public NSObject {
    NS_CLASS(PDFDocument, NSObject)

    PDFDocument* initWithURL(NSURL* url);
    NSUInteger pageCount() const { return pages_; }
    NSURL* documentURL() const { return url_; }

private:
    appkit::Ref<NSURL> url_;
    NSUInteger pages_ = 0;
};

class APPKIT_API PDFView : public NSView {
    NS_CLASS(PDFView, NSView)

    PDFDocument* document() const { return document_; }
    void setDocument(PDFDocument* document);
    BOOL autoScales() const { return autoScales_; }
    void setAutoScales(BOOL v);
    void goToFirstPage(NSObject* sender);
    void goBack(NSObject* sender);
    void goForward(NSObject* sender);
    BOOL canGoBack() const { return !back_.empty(); }
    BOOL canGoForward() const { return !forward_.empty(); }
    NSInteger currentPageIndex() const { return page_; }

    // Stand-in internals.
    void appkitGoToPage(NSInteger page);
    const std::vector<std::string>& appkitCalls() const { return calls_; }

private:
    void moveTo(NSInteger page);

    appkit::Ref<PDFDocument> document_;
    bool autoScales_ = false;
    NSInteger page_ = 0;
    std::vector<NSInteger> back_;
    std::vector<NSInteger> forward_;
    std::vector<std::string> calls_;
};
