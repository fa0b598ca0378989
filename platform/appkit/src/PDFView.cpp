// PDFDocument (page counting) and PDFView (pages and their back/forward list).
#include "Internal.h"
#include "appkit/Testing.h"

#include <algorithm>
#include <cctype>

using namespace appkit;

NS_IMPLEMENT_CLASS(PDFDocument);
NS_IMPLEMENT_CLASS(PDFView)
    .action("goToFirstPage:", &PDFView::goToFirstPage)
    .action("goBack:", &PDFView::goBack)
    .action("goForward:", &PDFView::goForward);

namespace {

constexpr char kPdfMagic[] = "%PDF-";

// "/Type /Page" objects (not "/Type /Pages"), whitespace between the names allowed.
NSUInteger countPages(const std::string& bytes)
{
    NSUInteger pages = 0;
    for (std::size_t at = bytes.find("/Type"); at != std::string::npos; at = bytes.find("/Type", at + 1)) {
        std::size_t i = at + 5;
        while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
        if (bytes.compare(i, 5, "/Page") != 0) continue;
        i += 5;
        if (i < bytes.size() && std::isalnum(static_cast<unsigned char>(bytes[i]))) continue;  // "/Pages"
        ++pages;
    }
    return std::max<NSUInteger>(pages, 1);
}

}  // namespace

PDFDocument* PDFDocument::initWithURL(NSURL* url)
{
    std::string bytes;
    if (!url || !url->isFileURL() || !detail::readFile(url->path()->str(), bytes) || bytes.rfind(kPdfMagic, 0) != 0) {
        release();
        return nullptr;
    }
    url_ = url;
    pages_ = countPages(bytes);
    return this;
}

void PDFView::setDocument(PDFDocument* document)
{
    calls_.push_back("setDocument");
    document_ = document;
    page_ = 0;
    back_.clear();
    forward_.clear();
}

void PDFView::setAutoScales(BOOL v)
{
    calls_.push_back(v ? "setAutoScales:YES" : "setAutoScales:NO");
    autoScales_ = v;
}

void PDFView::moveTo(NSInteger page)
{
    if (page == page_) return;
    back_.push_back(page_);
    forward_.clear();
    page_ = page;
}

void PDFView::goToFirstPage(NSObject*)
{
    calls_.push_back("goToFirstPage");
    if (document_) moveTo(0);
}

void PDFView::goBack(NSObject*)
{
    calls_.push_back("goBack");
    if (back_.empty()) return;
    forward_.push_back(page_);
    page_ = back_.back();
    back_.pop_back();
}

void PDFView::goForward(NSObject*)
{
    calls_.push_back("goForward");
    if (forward_.empty()) return;
    back_.push_back(page_);
    page_ = forward_.back();
    forward_.pop_back();
}

void PDFView::appkitGoToPage(NSInteger page)
{
    if (!document_) return;
    moveTo(std::clamp<NSInteger>(page, 0, static_cast<NSInteger>(document_->pageCount()) - 1));
}

const std::vector<std::string>& testing::pdfCalls(PDFView* v)
{
    static const std::vector<std::string> none;
    return v ? v->appkitCalls() : none;
}

void testing::goToPage(PDFView* v, NSInteger page)
{
    if (v) v->appkitGoToPage(page);
}
