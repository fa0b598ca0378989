// The shared print info and print operations recorded as jobs.
#include "Internal.h"
#include "appkit/Testing.h"

using namespace appkit;

NS_IMPLEMENT_CLASS(NSPrintInfo);
NS_IMPLEMENT_CLASS(NSPrintOperation);

namespace {
std::vector<testing::PrintJob>& jobs()
{
    static auto* v = new std::vector<testing::PrintJob>;
    return *v;
}
}  // namespace

NSPrintInfo* NSPrintInfo::sharedPrintInfo()
{
    static NSPrintInfo* shared = [] {
        NSPrintInfo* p = alloc();
        p->appkitMakeImmortal();
        return p;
    }();
    return shared;
}

void appkit::detail::restorePrintInfo()
{
    NSPrintInfo::sharedPrintInfo()->setOrientation(NSPaperOrientationPortrait);
    jobs().clear();
}

BOOL NSPrintOperation::runOperation()
{
    jobs().push_back({orientation_, url_, bytes_});
    return YES;
}

const std::vector<testing::PrintJob>& testing::printJobs() { return jobs(); }
