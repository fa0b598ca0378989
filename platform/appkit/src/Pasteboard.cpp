// Named in-process pasteboards and the dragging info of a table drag.
#include "Internal.h"
#include "appkit/AppKit.h"

#include <map>

using namespace appkit;

NS_IMPLEMENT_CLASS(NSPasteboard);
NS_IMPLEMENT_CLASS(NSDraggingInfo);

NSString* const NSDragPboard = "Apple CFPasteboard drag"_ns;
NSString* const NSGeneralPboard = "Apple CFPasteboard general"_ns;

namespace {
std::map<std::string, Ref<NSPasteboard>>& pasteboards()
{
    static auto* m = new std::map<std::string, Ref<NSPasteboard>>;
    return *m;
}
}  // namespace

void appkit::detail::clearPasteboards()
{
    for (auto& [name, board] : pasteboards()) board->appkitClear();
}

NSPasteboard* NSPasteboard::pasteboardWithName(NSString* name)
{
    if (!name) return nullptr;
    Ref<NSPasteboard>& board = pasteboards()[name->str()];
    if (!board) {
        board = adopt(alloc());
        board->name_ = name;
        board->appkitClear();
    }
    return board;
}

void NSPasteboard::appkitClear()
{
    types_ = NSMutableArray::array();
    data_ = NSMutableDictionary::dictionary();
}

NSInteger NSPasteboard::declareTypes(NSArray* types, NSObject*)
{
    appkitClear();
    for (NSObject* t : types)
        if (auto* s = cast<NSString>(t)) types_->addObject(s);
    return ++changeCount_;
}

BOOL NSPasteboard::setData(NSData* data, NSString* type)
{
    if (!type) return NO;
    bool declared = false;
    for (NSObject* t : *types_) declared = declared || static_cast<NSString*>(t)->isEqualToString(type);
    if (!declared) return NO;
    if (data) data_->setObject(data, type);
    else data_->removeObjectForKey(type);
    return YES;
}

NSData* NSPasteboard::dataForType(NSString* type) const { return data_ ? cast<NSData>(data_->objectForKey(type)) : nullptr; }
