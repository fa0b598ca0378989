// The base panel view controller's help display, in-process: a document of the help folder
// beside the plug-in shown in the embedded web view (HTML) or PDF view, the web callbacks'
// log lines, and nothing for an unknown format.
#include "ui/test_panels_inprocess.h"

#include "ui/KelvaraViewController.h"

#include <filesystem>
#include <fstream>

namespace kvtest::panels {
namespace {

namespace fs = std::filesystem;

// Base name without an extension: SetUp writes it as .html and .pdf, and the tests pass it bare
// with a format. The URL checks spell out the full file names, so a change here must be made there
// too.
constexpr char kProbe[] = "kvt_help_probe";
constexpr char kPage[] = "<html><body>probe</body></html>";
constexpr char kPdf[] = "%PDF-1.4\n1 0 obj << /Type /Page >> endobj\n";

// Both views are made and wired by hand because the controller has no nib, so each test can drive
// it through displayContentsByName and then inspect the views directly.
class HelpViewTest : public InProcessPanelTest {
protected:
    void SetUp() override
    {
        InProcessPanelTest::SetUp();
        // In host-only mode the plug-in file is the built bundle: its help folder is beside it.
        folder = fs::path(khost::defaultBundlePath()).parent_path() / "Kelvara2_Help_US";
        // An existing folder is not an error here, so the probes may land among other help files.
        // TearDown therefore removes just the two probe files and leaves the folder.
        fs::create_directories(folder);
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // its bytes are written before a test loads it.
        std::ofstream(folder / (std::string(kProbe) + ".html")) << kPage;
        std::ofstream(folder / (std::string(kProbe) + ".pdf")) << kPdf;
        controller = appkit::adopt(static_cast<Kelvara2_KelvaraViewController*>(
            Kelvara2_KelvaraViewController::alloc()->initWithNibName(nullptr, nullptr)));
        web = appkit::adopt(static_cast<WebView*>(WebView::alloc()->initWithFrame(NSMakeRect(0, 0, 100, 100))));
        pdf = appkit::adopt(static_cast<PDFView*>(PDFView::alloc()->initWithFrame(NSMakeRect(0, 0, 100, 100))));
        // The controller needs both roles: the script-object callback comes through the frame load
        // delegate and the JavaScript alert through the UI delegate.
        web->setFrameLoadDelegate(controller);
        web->setUIDelegate(controller);
        controller->setWebView(web);
        controller->setPdfView(pdf);
    }
    void TearDown() override
    {
        // A WebView does not retain its delegates, and this one outlives the controller by a
        // statement, so both links are cut before the controller is released.
        web->setFrameLoadDelegate(nullptr);
        web->setUIDelegate(nullptr);
        controller = nullptr;
        web = nullptr;
        pdf = nullptr;
        fs::remove(folder / (std::string(kProbe) + ".html"));
        fs::remove(folder / (std::string(kProbe) + ".pdf"));
        InProcessPanelTest::TearDown();
    }

    fs::path folder;
    appkit::Ref<Kelvara2_KelvaraViewController> controller;
    appkit::Ref<WebView> web;
    appkit::Ref<PDFView> pdf;
};

TEST_F(HelpViewTest, AnHTMLDocumentLoadsIntoTheWebViewAndTheControllerBecomesTheConsole)
{
    controller->displayContentsByName(kProbe, kHelpFormatHTML);
    // The page load is finished here; the bytes and the URL are read only after it.
    t::runPending();
    EXPECT_EQ(t::pageBytes(web), kPage);
    ASSERT_NE(web->mainFrameURL(), nullptr);
    const std::string url = web->mainFrameURL()->str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
    EXPECT_NE(url.find("/Kelvara2_Help_US/kvt_help_probe.html"), std::string::npos) << url;
    EXPECT_EQ(web->windowScriptObject()->valueForKey("console"_ns), controller.get());
    const std::string logged = appkit::format("%@ received %@", controller.get(), SEL("webView:windowScriptObjectAvailable:"));
    // The whole log is searched because other lines may follow this one, while the alert below
    // must be the last line.
    EXPECT_NE(std::find(t::log().begin(), t::log().end(), logged), t::log().end()) << joined(t::log());

    t::runJavaScriptAlert(web, "hello"_ns);
    const std::string alert = appkit::format("%@ received %@ with '%@'", controller.get(),
                                             SEL("webView:runJavaScriptAlertPanelWithMessage:"), "hello"_ns);
    EXPECT_EQ(t::log().back(), alert);
}

TEST_F(HelpViewTest, APDFDocumentGoesToThePDFViewScaledToFit)
{
    controller->displayContentsByName(kProbe, kHelpFormatPDF);
    ASSERT_NE(pdf->document(), nullptr);
    EXPECT_NE(pdf->document()->documentURL()->path()->str().find("/Kelvara2_Help_US/kvt_help_probe.pdf"),
              std::string::npos);
    EXPECT_TRUE(pdf->autoScales());
    EXPECT_EQ(t::liveObjects("PDFDocument"), 1) << "the view holds the only reference";
}

TEST_F(HelpViewTest, AMissingDocumentOrAnUnknownFormatShowsNothing)
{
    controller->displayContentsByName("kvt_no_such_page", kHelpFormatPDF);
    EXPECT_EQ(pdf->document(), nullptr) << "no alert, an empty view";
    // The probe exists in both formats, so the format value 2 is the only reason for nothing to
    // appear.
    controller->displayContentsByName(kProbe, 2);
    // Gives a load that was queued by mistake the chance to commit, so that a count of zero means
    // none was started.
    t::runPending();
    EXPECT_EQ(t::committedLoads(web), 0);
    EXPECT_EQ(t::lastLoadError(web), "");
    EXPECT_EQ(pdf->document(), nullptr);
}

} // namespace
} // namespace kvtest::panels
