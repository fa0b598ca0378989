// WebView: loads that commit at the next run-loop turn, history, delegates, the script object.
#include "Internal.h"
#include "appkit/Testing.h"

using namespace appkit;

// Loads pages in two steps: a request is parked in pending_, then a queued closure commits it.
// There is one pending slot, so a newer load replaces an older one, and ids let stale closures
// recognise that they have nothing to do. The commit finds the bytes, updates page, URL and
// history together, tells one delegate and posts the finished notification. Going back or forward
// takes the same path with a target history index. The frame and frame view point back at the web
// view until its dealloc clears them.
NS_IMPLEMENT_CLASS(WebScriptObject);
NS_IMPLEMENT_CLASS(WebHistoryItem);
NS_IMPLEMENT_CLASS(WebBackForwardList);
NS_IMPLEMENT_CLASS(WebFrame);
NS_IMPLEMENT_CLASS(WebFrameView);
NS_IMPLEMENT_CLASS(WebView)
    .action("goBack:", static_cast<void (WebView::*)(NSObject*)>(&WebView::goBack))
    .action("goForward:", static_cast<void (WebView::*)(NSObject*)>(&WebView::goForward))
    .action("stopLoading:", &WebView::stopLoading);

NSString* const WebViewProgressFinishedNotification = "WebProgressFinishedNotification"_ns;

WebUIDelegate::~WebUIDelegate() = default;
void WebUIDelegate::webView(WebView*, NSString*) {}
void WebUIDelegate::webView(WebView*, WebScriptObject*) {}
WebFrameLoadDelegate::~WebFrameLoadDelegate() = default;
void WebFrameLoadDelegate::webView(WebView*, NSString*) {}
void WebFrameLoadDelegate::webView(WebView*, WebScriptObject*) {}

// ---- Script object and history ---------------------------------------------------------------

void WebScriptObject::setValue(NSObject* value, NSString* key)
{
    if (!key) return;
    // A null value removes the key instead of storing a null entry.
    if (value) values_[key->str()] = value;
    else values_.erase(key->str());
}

NSObject* WebScriptObject::valueForKey(NSString* key) const
{
    if (!key) return nullptr;
    auto it = values_.find(key->str());
    return it == values_.end() ? nullptr : it->second.get();
}

WebHistoryItem* WebBackForwardList::appkitItemAt(NSInteger i) const
{
    // Out-of-range indexes give null, which backItem relies on: at index 0 it asks for -1.
    return i >= 0 && i < appkitCount() ? items_[static_cast<std::size_t>(i)].get() : nullptr;
}
WebHistoryItem* WebBackForwardList::backItem() const { return appkitItemAt(index_ - 1); }
// A negative index means there is no current item. Without the test, -1 + 1 would ask for item 0.
WebHistoryItem* WebBackForwardList::forwardItem() const { return index_ < 0 ? nullptr : appkitItemAt(index_ + 1); }
WebHistoryItem* WebBackForwardList::currentItem() const { return appkitItemAt(index_); }

void WebBackForwardList::appkitAdd(WebHistoryItem* item)
{
    // Adding discards everything ahead of the current item. With four items and index 1, the list
    // shrinks to two, the new item makes three and index_ becomes 2.
    items_.resize(static_cast<std::size_t>(index_ + 1));
    items_.emplace_back(item);
    index_ = appkitCount() - 1;
}

// ---- Frame and frame view --------------------------------------------------------------------

void WebFrame::loadRequest(NSURLRequest* request)
{
    // The frame can outlive its web view, whose dealloc clears this pointer; loads are then
    // ignored.
    if (!webView_) return;
    WebView::Load load;
    // A null request still starts a load, which appkitCommit ends with the "no URL" error.
    load.url = request ? request->URL() : nullptr;
    webView_->appkitStartLoad(std::move(load));
}

void WebFrame::loadHTMLString(NSString* html, NSURL* baseURL)
{
    if (!webView_) return;
    WebView::Load load;
    load.url = baseURL;
    // html is set even for a null string, so the commit shows an empty page rather than trying to
    // read baseURL as a file.
    load.html = html ? html->str() : std::string();
    webView_->appkitStartLoad(std::move(load));
}

Ref<NSPrintOperation> WebFrameView::printOperationWithPrintInfo(NSPrintInfo* info)
{
    NSPrintOperation* op = NSPrintOperation::alloc();
    NSPaperOrientation orientation = (info ? info : NSPrintInfo::sharedPrintInfo())->orientation();
    std::string url = webView_ && webView_->mainFrameURL() ? webView_->mainFrameURL()->str() : std::string();
    // With no web view, the operation gets an empty URL and empty page bytes.
    op->appkitSet(orientation, url, webView_ ? webView_->appkitPageBytes() : std::string());
    return adopt(op);
}

// ---- WebView ---------------------------------------------------------------------------------

NSView* WebView::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    ensureParts();
    return this;
}

void WebView::ensureParts()
{
    // mainFrame_ marks the parts as built, so repeated calls keep the same frame, history and
    // script object.
    if (mainFrame_) return;
    mainFrame_ = adopt(static_cast<WebFrame*>(WebFrame::alloc()->init()));
    frameView_ = adopt(static_cast<WebFrameView*>(WebFrameView::alloc()->initWithFrame(bounds())));
    frameView_->appkitSetWebView(this);
    mainFrame_->appkitSet(this, frameView_);
    history_ = adopt(static_cast<WebBackForwardList*>(WebBackForwardList::alloc()->init()));
    scriptObject_ = adopt(static_cast<WebScriptObject*>(WebScriptObject::alloc()->init()));
    mainFrameURL_ = ""_ns;
}

void WebView::appkitStartLoad(Load load)
{
    load.id = nextLoadId_++;
    std::uint64_t id = load.id;
    // Replaces any load still waiting; the earlier closure stays queued but its id no longer
    // matches.
    pending_ = std::move(load);
    // The closure must not keep the view alive, and does nothing if the view is gone when it runs.
    Weak<WebView> weak(this);
    detail::enqueue([weak, id] {
        if (WebView* v = weak.get()) v->appkitCommit(id);
    });
}

// The queued closure still runs, finds pending_ empty and returns, so no notification is posted
// for a stopped load.
void WebView::stopLoading(NSObject*) { pending_.reset(); }

BOOL WebView::canGoBack() const { return history_ && history_->appkitIndex() > 0; }
BOOL WebView::canGoForward() const { return history_ && history_->appkitIndex() + 1 < history_->appkitCount(); }

BOOL WebView::goBack()
{
    if (!canGoBack()) return NO;
    WebHistoryItem* item = history_->backItem();
    Load load;
    load.url = NSURL::URLWithString(item->URLString());
    // A page loaded from a string is restored from the HTML saved in its history item, not from
    // its URL.
    load.html = item->appkitHTML();
    // Only the target is recorded here. The history moves in appkitCommit, so a failed or stopped
    // load leaves the position unchanged.
    load.historyIndex = history_->appkitIndex() - 1;
    appkitStartLoad(std::move(load));
    return YES;
}

BOOL WebView::goForward()
{
    if (!canGoForward()) return NO;
    WebHistoryItem* item = history_->forwardItem();
    Load load;
    load.url = NSURL::URLWithString(item->URLString());
    load.html = item->appkitHTML();
    load.historyIndex = history_->appkitIndex() + 1;
    appkitStartLoad(std::move(load));
    return YES;
}

void WebView::appkitCommit(std::uint64_t id)
{
    // If load 1 is replaced by load 2 before the queue runs, closure 1 sees id 2 and returns, and
    // closure 2 commits.
    if (!pending_ || pending_->id != id) return;
    Load load = std::move(*pending_);
    // The slot is emptied before delegates and observers run, so a load they start is not wiped by
    // this one.
    pending_.reset();
    // Delegates or observers may release the last outside reference while this method still uses
    // its members.
    Ref<WebView> keep(this);

    std::string bytes, error;
    Ref<NSString> url;
    // Given HTML takes precedence over the URL, which then only names the page.
    if (load.html) {
        bytes = *load.html;
        url = load.url ? load.url->absoluteString() : "about:blank"_ns;
    } else if (!load.url) {
        error = "no URL";
    } else if (!load.url->isFileURL()) {
        error = "cannot load " + load.url->absoluteString()->str() + ": only file URLs load";
    } else if (!detail::readFile(load.url->path()->str(), bytes)) {
        error = "no file " + load.url->path()->str();
    } else {
        url = load.url->absoluteString();
    }

    // On failure only lastError_ changes; the page, URL, history and committed count stay as they
    // were.
    if (error.empty()) {
        page_ = std::move(bytes);
        mainFrameURL_ = url;
        lastError_.clear();
        ++committed_;
        // Back and forward only move the index, keeping the items ahead. A fresh load adds an item
        // and cuts them off.
        if (load.historyIndex) {
            history_->appkitSetIndex(*load.historyIndex);
        } else {
            Ref<WebHistoryItem> item = adopt(static_cast<WebHistoryItem*>(WebHistoryItem::alloc()->init()));
            item->appkitSet(url, load.html);
            history_->appkitAdd(item);
        }
        // The first delegate implementing either interface gets the one call, and the loop stops.
        // An object implementing both is called as a frame load delegate. Null entries fail both
        // casts and are skipped.
        for (NSObject* d : {frameLoadDelegate_, uiDelegate_, resourceLoadDelegate_}) {
            if (auto* f = dynamic_cast<WebFrameLoadDelegate*>(d)) {
                f->webView(this, scriptObject_.get());
                break;
            }
            if (auto* u = dynamic_cast<WebUIDelegate*>(d)) {
                u->webView(this, scriptObject_.get());
                break;
            }
        }
    } else {
        lastError_ = error;
    }
    // Posted after failures too, so observers cannot take it as proof that the page changed.
    NSNotificationCenter::defaultCenter()->postNotificationName(WebViewProgressFinishedNotification, this);
}

void WebView::dealloc()
{
    pending_.reset();
    // Others may still hold the frame or frame view, so their pointers to this view are cleared
    // before the references go.
    if (mainFrame_) mainFrame_->appkitSet(nullptr, nullptr);
    if (frameView_) frameView_->appkitSetWebView(nullptr);
    mainFrame_ = nullptr;
    frameView_ = nullptr;
    history_ = nullptr;
    scriptObject_ = nullptr;
    super::dealloc();
}

// ---- What tests observe ----------------------------------------------------------------------

std::string testing::pageBytes(WebView* v) { return v ? v->appkitPageBytes() : std::string(); }

std::vector<std::string> testing::historyURLs(WebView* v)
{
    std::vector<std::string> urls;
    if (!v) return urls;
    WebBackForwardList* list = v->backForwardList();
    // Lists URLs from oldest to newest, including items ahead of the current one.
    for (NSInteger i = 0; i < list->appkitCount(); ++i) urls.push_back(list->appkitItemAt(i)->URLString()->str());
    return urls;
}

NSInteger testing::historyIndex(WebView* v) { return v ? v->backForwardList()->appkitIndex() : -1; }
std::string testing::lastLoadError(WebView* v) { return v ? v->appkitLastLoadError() : std::string(); }
NSInteger testing::committedLoads(WebView* v) { return v ? v->appkitCommittedLoads() : 0; }

void testing::runJavaScriptAlert(WebView* v, NSString* message)
{
    if (!v) return;
    // A missing UI delegate, or one without the interface, makes the cast null and the alert is
    // dropped.
    if (auto* u = dynamic_cast<WebUIDelegate*>(v->UIDelegate())) u->webView(v, message);
}
