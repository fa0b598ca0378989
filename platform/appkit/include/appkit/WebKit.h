// WebKit's WebView with its frame, history and script object.
//
// Real WebKit renders pages and runs script. This one loads bytes and runs no script:
// - A load records its request and sets isLoading; a newer load replaces a pending one, and
//   stopLoading cancels it. The load commits at the next run-loop turn.
// - On commit a file URL's bytes, or an HTML string (with its base URL, else "about:blank", as
//   mainFrameURL), become the page; a history item is added after the current one, dropping the
//   forward items; webView(wv, scriptObject) goes once, to the first of the frame-load, UI and
//   resource-load delegates that adopts WebFrameLoadDelegate or WebUIDelegate; then
//   WebViewProgressFinishedNotification is posted with the view as its object.
// - A failed load (a missing file, a URL that is not a file URL, a nil URL) keeps the page and the
//   history, sets testing::lastLoadError, and still posts the notification.
// - goBack and goForward reload the neighbouring item at the next turn without adding one; they
//   answer NO when there is nowhere to go.
// - The script object holds its values weakly: a controller that gives itself to the page (as
//   "console") is not kept alive by its own web view.
// - testing::runJavaScriptAlert(wv, msg) calls the UI delegate as a page's alert would.
#pragma once

#include "appkit/NSPrint.h"
#include "appkit/NSURL.h"
#include "appkit/NSView.h"

#include <map>
#include <optional>

class WebView;
class WebFrameView;

APPKIT_API extern NSString* const WebViewProgressFinishedNotification;

class APPKIT_API WebScriptObject : public NSObject {
    NS_CLASS(WebScriptObject, NSObject)

    void setValue(NSObject* value, NSString* key);
    NSObject* valueForKey(NSString* key) const;

private:
    std::map<std::string, appkit::Weak<NSObject>> values_;
};

class APPKIT_API WebHistoryItem : public NSObject {
    NS_CLASS(WebHistoryItem, NSObject)

    NSString* URLString() const { return url_; }

    // Stand-in internals: the URL, and for an HTML string load, its text.
    void appkitSet(NSString* url, std::optional<std::string> html)
    {
        url_ = url;
        html_ = std::move(html);
    }
    const std::optional<std::string>& appkitHTML() const { return html_; }

private:
    appkit::Ref<NSString> url_;
    std::optional<std::string> html_;
};

class APPKIT_API WebBackForwardList : public NSObject {
    NS_CLASS(WebBackForwardList, NSObject)

    WebHistoryItem* backItem() const;
    WebHistoryItem* forwardItem() const;
    WebHistoryItem* currentItem() const;

    // Stand-in internals.
    NSInteger appkitIndex() const { return index_; }
    NSInteger appkitCount() const { return static_cast<NSInteger>(items_.size()); }
    WebHistoryItem* appkitItemAt(NSInteger i) const;
    void appkitAdd(WebHistoryItem* item);
    void appkitSetIndex(NSInteger i) { index_ = i; }
    void appkitClear()
    {
        items_.clear();
        index_ = -1;
    }

private:
    std::vector<appkit::Ref<WebHistoryItem>> items_;
    NSInteger index_ = -1;
};

class APPKIT_API WebFrame : public NSObject {
    NS_CLASS(WebFrame, NSObject)

    void loadRequest(NSURLRequest* request);
    void loadHTMLString(NSString* html, NSURL* baseURL);
    WebFrameView* frameView() const { return frameView_; }
    WebView* webView() const { return webView_; }

    // Stand-in internals.
    void appkitSet(WebView* view, WebFrameView* frameView)
    {
        webView_ = view;
        frameView_ = frameView;
    }

private:
    WebView* webView_ = nullptr;
    WebFrameView* frameView_ = nullptr;
};

class APPKIT_API WebFrameView : public NSView {
    NS_CLASS(WebFrameView, NSView)

    appkit::Ref<NSPrintOperation> printOperationWithPrintInfo(NSPrintInfo* info);

    // Stand-in internals.
    void appkitSetWebView(WebView* v) { webView_ = v; }

private:
    WebView* webView_ = nullptr;
};

class APPKIT_API WebUIDelegate {
public:
    virtual ~WebUIDelegate();
    // -webView:runJavaScriptAlertPanelWithMessage:
    virtual void webView(WebView* webView, NSString* message);
    // -webView:windowScriptObjectAvailable:
    virtual void webView(WebView* webView, WebScriptObject* scriptObject);
};

class APPKIT_API WebFrameLoadDelegate {
public:
    virtual ~WebFrameLoadDelegate();
    virtual void webView(WebView* webView, NSString* message);
    virtual void webView(WebView* webView, WebScriptObject* scriptObject);
};

class APPKIT_API WebView : public NSView {
    NS_CLASS(WebView, NSView)

    NSView* initWithFrame(NSRect frame) override;

    WebFrame* mainFrame() const { return mainFrame_; }
    BOOL goBack();
    BOOL goForward();
    void goBack(NSObject*) { goBack(); }
    void goForward(NSObject*) { goForward(); }
    BOOL canGoBack() const;
    BOOL canGoForward() const;
    void stopLoading(NSObject* sender);
    BOOL isLoading() const { return pending_.has_value(); }
    NSString* mainFrameURL() const { return mainFrameURL_; }
    WebBackForwardList* backForwardList() const { return history_; }
    void setUIDelegate(NSObject* d) { uiDelegate_ = d; }
    NSObject* UIDelegate() const { return uiDelegate_; }
    void setResourceLoadDelegate(NSObject* d) { resourceLoadDelegate_ = d; }
    NSObject* resourceLoadDelegate() const { return resourceLoadDelegate_; }
    void setFrameLoadDelegate(NSObject* d) { frameLoadDelegate_ = d; }
    NSObject* frameLoadDelegate() const { return frameLoadDelegate_; }
    WebScriptObject* windowScriptObject() const { return scriptObject_; }
    void dealloc() override;

    // Stand-in internals.
    struct Load {
        std::uint64_t id = 0;
        appkit::Ref<NSURL> url;                // nil for a nil request or URL
        std::optional<std::string> html;       // an HTML string load
        std::optional<NSInteger> historyIndex; // a back/forward reload
    };
    void appkitStartLoad(Load load);
    void appkitCommit(std::uint64_t id);
    const std::string& appkitPageBytes() const { return page_; }
    const std::string& appkitLastLoadError() const { return lastError_; }
    NSInteger appkitCommittedLoads() const { return committed_; }

private:
    void ensureParts();

    appkit::Ref<WebFrame> mainFrame_;
    appkit::Ref<WebFrameView> frameView_;
    appkit::Ref<WebBackForwardList> history_;
    appkit::Ref<WebScriptObject> scriptObject_;
    appkit::Ref<NSString> mainFrameURL_;
    NSObject* uiDelegate_ = nullptr;
    NSObject* resourceLoadDelegate_ = nullptr;
    NSObject* frameLoadDelegate_ = nullptr;
    std::optional<Load> pending_;
    std::uint64_t nextLoadId_ = 1;
    std::string page_;
    std::string lastError_;
    NSInteger committed_ = 0;
};
