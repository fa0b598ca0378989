// The tips-only panel and its five controllers (see the header).
#include "tools/SimpleToolCtrlrs.h"

namespace {

constexpr char kBasePointTip[] =
    "The anchor point nearest to the point clicked is designated as the \"base point.\"";

// One row of the table: a test for the controller's class and the texts for the two tip fields.
struct Tips {
    bool (*matches)(ToolCtrlr*);
    const char* first;
    const char* second;
};

// Each instantiation is a plain function whose address fits Tips::matches. The cast also accepts
// classes derived from C, and answers false for a null tool.
template <class C>
bool is(ToolCtrlr* tool)
{
    return dynamic_cast<C*>(tool) != nullptr;
}

// The first matching row wins. These five classes derive directly from ToolCtrlr, so their order
// is free; a class derived from one of them would need its row before its base's.
const Tips kTips[] = {
    {&is<ReduceSegsCtrlr>, "Use the Shift key to hide the original paths as you drag.", ""},
    {&is<UnlockEachCtrlr>, "Click any locked object.", ""},
    {&is<ParallelSegsCtrlr>, "Use Shift + Option (Alt) + click to copy a path segment's angle.", ""},
    {&is<InsertSegCtrlr>, kBasePointTip, "Use Shift to flip the path segment."},
    {&is<InsertPathCtrlr>, kBasePointTip, "Use Shift to flip the path."},
};

void setText(NSTextField* field, const char* text)
{
    // An outlet that the nib leaves unconnected stays null and is skipped.
    if (field)
        field->setStringValue(NSString::stringWithUTF8String(text));
}

} // namespace

// Outlets are connected by these strings, so they must match the names used in the nib.
NS_IMPLEMENT_CLASS(Kelvara2_SimpleViewController)
    .outlet("tips1", &Self::tips1)
    .outlet("tips2", &Self::tips2);

void Kelvara2_SimpleViewController::awakeFromNib()
{
    super::awakeFromNib();
    // Without a controller there is no class to choose by, and the nib's texts stay.
    if (!fTool)
        return;
    for (const Tips& tips : kTips) {
        if (tips.matches(fTool)) {
            setText(tips1, tips.first);
            setText(tips2, tips.second);
            return;
        }
    }
}

// The panel has to be opened here and not in ToolCtrlr's constructor. While a base constructor
// runs, the object's dynamic type is still the base, so if the view woke then, the dynamic_cast in
// the tips table would match no row.
ReduceSegsCtrlr::ReduceSegsCtrlr()
{
    openPanel(Kelvara2_SimpleViewController::alloc(), kSimplePanelNib);
}

UnlockEachCtrlr::UnlockEachCtrlr()
{
    openPanel(Kelvara2_SimpleViewController::alloc(), kSimplePanelNib);
}

ParallelSegsCtrlr::ParallelSegsCtrlr()
{
    openPanel(Kelvara2_SimpleViewController::alloc(), kSimplePanelNib);
}

InsertSegCtrlr::InsertSegCtrlr()
{
    openPanel(Kelvara2_SimpleViewController::alloc(), kSimplePanelNib);
}

InsertPathCtrlr::InsertPathCtrlr()
{
    openPanel(Kelvara2_SimpleViewController::alloc(), kSimplePanelNib);
}
