// NSBundle: bundle folders, their resources, and nib loading.
//
// A bundle is a folder with Contents/Info.plist (XML, of which CFBundleIdentifier, CFBundleName and
// CFBundleExecutable are read), Contents/MacOS/<executable> and Contents/Resources/. A folder
// without Contents/ is a flat bundle whose resources are the folder itself.
// - bundleWithPath opens and remembers a bundle (nil for a missing folder); bundleWithIdentifier
//   finds opened bundles (and the main bundle) only, else nil; of two opened bundles with one
//   identifier the one opened last.
// - mainBundle is the running executable's folder; testing::setMainBundlePath changes it.
// - bundleForClass answers the opened bundle whose executable registered the class, else the main
//   bundle. Bundles live as long as the process.
// - pathForResource is nil for a missing file.
// - loadNibNamed loads "<resources>/<name>.nib": it checks everything before creating anything,
//   builds the objects in document order, connects outlets, targets, actions, delegates and key
//   views, then sends awakeFromNib to the objects in document order and to the owner. Any fault
//   loads nothing, leaves the owner untouched, answers NO and records
//   "nib '<name>' (bundle <id>): <reason>". A missing image resource is an error, but the nib
//   still loads.
//
// Nib format (JSON, version 1): {"nib": 1, "owner": "<class the owner must be kind of>",
// "objects": [...]} holding a window (window controllers) or a view (view controllers) and any
// other objects of registered classes. Every object has "class" and may have "outlet" (the
// owner's outlet it fills), "id" (the ref scripts and refs use, default the outlet) and "outlets"
// ({name: ref}); a ref is "owner" or an id. Views take "frame" [x, y, w, h] (required), "hidden"
// and "views" (back to front). The other keys, by class (settings apply in this order):
//   NSWindow      title contentRect(required) style[titled|closable|resizable] (default titled)
//                 identifier (default: the nib name) views initialFirstResponder delegate
//   NSControl     enabled tag action target (default "owner") nextKeyView
//   NSTextField   editable selectable textColor(a system colour name) sendsActionOnEndEditing
//                 stringValue delegate
//   NSButton      type(momentaryPushIn|switch|radio|pushOnPushOff|toggle) title state
//                 keyEquivalent(return|escape) image (a resource, ".png" when no extension)
//   NSStepper     min max increment autorepeat valueWraps value
//   NSSlider      min max continuous tickMarks altIncrement value
//   NSPopUpButton items (titles, "-" separators or {title, tag, enabled}) selected
//   NSMatrix      rows columns cells ({title, tag, enabled}, row by row) selected [row, column]
//   NSTableView   columns ({identifier, title, width}) allowsMultipleSelection
//                 allowsEmptySelection rowHeight delegate dataSource doubleAction
//   NSImageView image; NSBox title boxType(primary|secondary|separator|custom); PDFView autoScales
// Any other key is an error.
#pragma once

#include "appkit/NSCollections.h"

class APPKIT_API NSBundle : public NSObject {
    NS_CLASS(NSBundle, NSObject)

    static NSBundle* mainBundle();
    static NSBundle* bundleWithPath(NSString* path);
    static NSBundle* bundleWithIdentifier(NSString* identifier);
    static NSBundle* bundleForClass(const appkit::Class* cls);

    NSString* bundleIdentifier() const { return identifier_; }
    NSString* bundlePath() const { return path_; }
    NSString* resourcePath() const { return resources_; }
    NSString* executablePath() const { return executable_; }
    NSString* bundleName() const { return name_; }
    appkit::Ref<NSString> pathForResource(NSString* name, NSString* type) const;
    BOOL loadNibNamed(NSString* name, NSObject* owner, appkit::Ref<NSArray>* topLevelObjects);

    // Stand-in internals.
    static NSBundle* appkitOpen(const std::string& path, bool remember);
    // The identifier for messages: the bundle identifier, else the path.
    std::string appkitName() const;

private:
    appkit::Ref<NSString> path_;
    appkit::Ref<NSString> resources_;
    appkit::Ref<NSString> executable_;
    appkit::Ref<NSString> identifier_;
    appkit::Ref<NSString> name_;
};
