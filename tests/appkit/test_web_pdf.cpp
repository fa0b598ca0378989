// Web view loads and history (with a failed load), delegates and the script object, links,
// printing, and PDF documents and views.
#include "appkit_fixture.h"

// Records what the web view under test reports, so the tests can check it after the pending work
// has run. The second argument selects the webView overload: a script object is counted and given
// this object as "console", a string is stored as an alert. Finished loads arrive through the
// notification that SetUp subscribes to, not through a delegate call.
class AKTWebOwner : public NSObject, public WebUIDelegate {
    NS_CLASS(AKTWebOwner, NSObject)
    void webView(WebView*, WebScriptObject* script) override
    {
        ++scriptReady;
        script->setValue(this, "console"_ns);
    }
    void webView(WebView*, NSString* message) override { alerts.push_back(message->str()); }
    // The cast holds because the observer is registered for one sender, the web view. The URL is
    // read when the notice arrives, so a failed load records the page that stayed, not the address
    // that failed.
    void loaded(NSNotification* n) { finished.push_back(static_cast<WebView*>(n->object())->mainFrameURL()->str()); }
    int scriptReady = 0;
    std::vector<std::string> alerts;
    std::vector<std::string> finished;
};
// The action string must match the SEL("loaded:") used in SetUp, since the notification finds the
// method by that name.
NS_IMPLEMENT_CLASS(AKTWebOwner).action("loaded:", &AKTWebOwner::loaded);

namespace akt {
namespace {

// Each test gets a window with one web view and a folder of small pages. Loads only start in
// load(); a test must call t::runPending() before it checks their outcome.
class AppKitWebPdf : public AppKitTest {
protected:
    void SetUp() override
    {
        AppKitTest::SetUp();
        // The text starts with the page's own letter, so the first five bytes tell which page is
        // loaded. The one link on each page goes to b.html, which the link test depends on.
        for (const char* page : {"a", "b", "c"})
            pages.write(std::string(page) + ".html", std::string("<p>") + page + " <a href=\"b.html\">b</a></p>");
        // One /Pages object and two /Page objects, one written without a space after /Type. A
        // count of 3 would mean /Pages was taken for a page, and 1 that a spelling was missed.
        pages.write("doc.pdf", "%PDF-1.4\n1 0 obj << /Type /Pages /Kids [2 0 R 3 0 R] >>\n2 0 obj << /Type /Page >>\n"
                               "3 0 obj << /Type/Page >>\n%%EOF\n");
        pages.write("fake.pdf", "not a pdf");
        window = makeWindow("help", NSMakeRect(0, 0, 400, 300));
        web = addView<WebView>(window->contentView(), "webView", NSMakeRect(0, 0, 400, 300));
        owner = adopt(AKTWebOwner::alloc());
        web->setUIDelegate(owner);
        // Passing web as the sender keeps notices of other views out of the finished list.
        NSNotificationCenter::defaultCenter()->addObserver(owner, SEL("loaded:"), WebViewProgressFinishedNotification, web);
    }
    void TearDown() override
    {
        // The observer goes first, so closing the window cannot post to it.
        NSNotificationCenter::defaultCenter()->removeObserver(owner);
        window->close();
        AppKitTest::TearDown();
    }
    // Expected addresses take the same path-to-URL conversion as the loaded ones, so any escaping
    // in the temporary path is equal on both sides.
    std::string url(const char* name) { return NSURL::fileURLWithPath(NSString::fromStd(pages.path() + "/" + name))->absoluteString()->str(); }
    void load(const char* name)
    {
        web->mainFrame()->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(NSString::fromStd(url(name)))));
    }

    struct Pages {
        Pages() : bundle("pages") {}
        void write(const std::string& name, const std::string& bytes) { bundle.write(name, bytes); }
        std::string path() const { return bundle.path(); }
        TempBundle bundle;
    } pages;
    Ref<NSWindow> window;
    // Not owned here: the view belongs to the window's content view and must not be used after the
    // window is gone.
    WebView* web = nullptr;
    Ref<AKTWebOwner> owner;
};

TEST_F(AppKitWebPdf, LoadsCommitAtTheNextTurnAndKeepAHistory)
{
    load("a.html");
    EXPECT_TRUE(web->isLoading());
    EXPECT_EQ(t::committedLoads(web), 0) << "nothing commits inside the call";
    t::runPending();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->mainFrameURL()->str(), url("a.html"));
    EXPECT_EQ(t::pageBytes(web).substr(0, 5), "<p>a ");

    load("b.html");
    load("c.html");  // replaces the pending load
    t::runPending();
    // History is written on commit, so b.html, replaced while still pending, leaves no item.
    EXPECT_EQ(t::historyURLs(web), (std::vector<std::string>{url("a.html"), url("c.html")}));

    ASSERT_TRUE(web->goBack());
    t::runPending();
    EXPECT_EQ(web->mainFrameURL()->str(), url("a.html"));
    EXPECT_EQ(t::historyIndex(web), 0);
    EXPECT_TRUE(web->canGoForward());
    // Already at index 0, so this returns false and starts no load; the finished list below has no
    // entry for it.
    EXPECT_FALSE(web->goBack()) << "nowhere to go";

    load("missing.html");
    t::runPending();
    EXPECT_EQ(t::lastLoadError(web), "no file " + pages.path() + "/missing.html");
    EXPECT_EQ(web->mainFrameURL()->str(), url("a.html")) << "a failed load keeps the page";
    EXPECT_EQ(t::historyURLs(web).size(), 2u) << "and the history";
    EXPECT_TRUE(web->canGoForward());

    // Fails because of its scheme, before any file matters. It accounts for the second of the two
    // repeated a.html entries in the finished list.
    web->mainFrame()->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString("http://example.com/x.html"_ns)));
    t::runPending();
    EXPECT_NE(t::lastLoadError(web).find("only file URLs load"), std::string::npos);

    ASSERT_TRUE(web->goForward());
    t::runPending();
    EXPECT_EQ(web->mainFrameURL()->str(), url("c.html"));
    // The four commits are a, c, back to a and forward to c. The two failures add nothing here but
    // do add notices, which makes six.
    EXPECT_EQ(t::committedLoads(web), 4);
    EXPECT_EQ(owner->finished, (std::vector<std::string>{url("a.html"), url("c.html"), url("a.html"), url("a.html"), url("a.html"),
                                                         url("c.html")}))
        << "every load posts the notification, failed ones too";

    // The base URL equals that of the current page, so the address could not tell the two items
    // apart. The page bytes are compared instead.
    web->mainFrame()->loadHTMLString("<h1>all</h1>"_ns, NSURL::URLWithString(NSString::fromStd(url("c.html"))));
    t::runPending();
    EXPECT_EQ(t::pageBytes(web), "<h1>all</h1>");
    EXPECT_EQ(t::historyURLs(web).size(), 3u) << "an HTML string adds a history item";
    ASSERT_TRUE(web->goBack());
    t::runPending();
    EXPECT_EQ(t::pageBytes(web).substr(0, 5), "<p>c ") << "Back returns to the previous page";

    load("a.html");
    web->stopLoading(nullptr);
    t::runPending();
    EXPECT_EQ(web->mainFrameURL()->str(), url("c.html")) << "a stopped load never commits";
}

TEST_F(AppKitWebPdf, TheScriptObjectGoesOnceToTheFirstAdopterAndHoldsItsValuesWeakly)
{
    // Same class as the UI delegate, so it could take the script object too; its count of 0 shows
    // that only one of them is asked.
    Ref<AKTWebOwner> frameDelegate = adopt(AKTWebOwner::alloc());
    web->setResourceLoadDelegate(frameDelegate);
    load("a.html");
    t::runPending();
    EXPECT_EQ(owner->scriptReady, 1) << "the UI delegate comes before the resource-load delegate";
    EXPECT_EQ(frameDelegate->scriptReady, 0);
    EXPECT_EQ(web->windowScriptObject()->valueForKey("console"_ns), owner.get());
    t::runJavaScriptAlert(web, "hello"_ns);
    EXPECT_EQ(owner->alerts, (std::vector<std::string>{"hello"}));

    // Drops the other ties to the owner first, so that the Ref released below is the last one and
    // only a strong hold by the script object could keep it alive.
    NSNotificationCenter::defaultCenter()->removeObserver(owner);
    web->setUIDelegate(nullptr);
    // The frame delegate is alive as well, so the check compares counts before and after instead
    // of expecting zero.
    NSInteger before = t::liveObjects("AKTWebOwner");
    owner = nullptr;
    EXPECT_EQ(t::liveObjects("AKTWebOwner"), before - 1) << "the page does not keep the console alive";
    EXPECT_EQ(web->windowScriptObject()->valueForKey("console"_ns), nullptr);
    // TearDown passes owner to removeObserver, so it gets a live object again instead of null.
    owner = adopt(AKTWebOwner::alloc());
}

TEST_F(AppKitWebPdf, LinksResolveAgainstThePageAndMustBeOnIt)
{
    window->makeKeyAndOrderFront(nullptr);
    load("a.html");
    t::runPending();
    ASSERT_TRUE(t::perform(t::link("webView", "b.html")));
    t::runPending();
    EXPECT_EQ(web->mainFrameURL()->str(), url("b.html"));
    EXPECT_EQ(t::historyURLs(web).size(), 2u);
    // The current page is now b.html, whose only link is to b.html. The refused click leaves one
    // recorded failure, which the next line must match.
    EXPECT_FALSE(t::perform(t::link("webView", "c.html")));
    expectOneFailure("the page has no link href=\"c.html\"");
}

TEST_F(AppKitWebPdf, PrintingIsRecorded)
{
    load("a.html");
    t::runPending();
    // The print info is shared by all tests, so the landscape setting would leak into later ones
    // without the reset below.
    NSPrintInfo::sharedPrintInfo()->setOrientation(NSPaperOrientationLandscape);
    Ref<NSPrintOperation> op = web->mainFrame()->frameView()->printOperationWithPrintInfo(NSPrintInfo::sharedPrintInfo());
    EXPECT_TRUE(op->runOperation());
    ASSERT_EQ(t::printJobs().size(), 1u);
    EXPECT_EQ(t::printJobs()[0].orientation, NSPaperOrientationLandscape);
    EXPECT_EQ(t::printJobs()[0].url, url("a.html"));
    EXPECT_EQ(t::printJobs()[0].bytes, t::pageBytes(web));
    t::reset();
    EXPECT_TRUE(t::printJobs().empty());
    EXPECT_EQ(NSPrintInfo::sharedPrintInfo()->orientation(), NSPaperOrientationPortrait);
}

TEST_F(AppKitWebPdf, PdfDocumentsCountPagesAndViewsKeepAPageHistory)
{
    // A refused document comes back as an empty Ref, which is why the results can be tested as
    // booleans.
    auto document = [&](const char* name) {
        return adopt(PDFDocument::alloc()->initWithURL(NSURL::fileURLWithPath(NSString::fromStd(pages.path() + "/" + name))));
    };
    EXPECT_FALSE(document("fake.pdf"));
    EXPECT_FALSE(document("missing.pdf"));
    EXPECT_FALSE(adopt(PDFDocument::alloc()->initWithURL(nullptr)));
    Ref<PDFDocument> doc = document("doc.pdf");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pageCount(), 2u) << "/Type /Page objects, not /Pages";

    PDFView* view = addView<PDFView>(window->contentView(), "pdfView", NSMakeRect(0, 0, 10, 10));
    view->setDocument(doc);
    view->setAutoScales(YES);
    EXPECT_EQ(view->currentPageIndex(), 0);
    // With two pages the valid indexes are 0 and 1, so 5 becomes 1. This jump does not appear in
    // the call list checked below.
    t::goToPage(view, 5);
    EXPECT_EQ(view->currentPageIndex(), 1) << "clamped to the last page";
    // Leaves page 1 behind as the place to go back to, so goBack returns to 1 and goForward to 0.
    view->goToFirstPage(nullptr);
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_TRUE(view->canGoBack());
    view->goBack(nullptr);
    EXPECT_EQ(view->currentPageIndex(), 1);
    view->goForward(nullptr);
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_EQ(t::pdfCalls(view), (std::vector<std::string>{"setDocument", "setAutoScales:YES", "goToFirstPage", "goBack", "goForward"}));
    // Taken while both doc and the view hold the document: dropping doc must leave the count
    // alone, and clearing the view must lower it by one.
    NSInteger before = t::liveObjects("PDFDocument");
    doc = nullptr;
    EXPECT_EQ(t::liveObjects("PDFDocument"), before) << "the view keeps its document";
    view->setDocument(nullptr);
    EXPECT_EQ(t::liveObjects("PDFDocument"), before - 1);
}

}  // namespace
}  // namespace akt
