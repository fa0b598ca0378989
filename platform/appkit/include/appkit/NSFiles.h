// NSFileManager and NSFileHandle.
//
// Real Cocoa: file system access. This one: fileExistsAtPath, createFileAtPath (creating or
// truncating, then writing the data), and a writing handle that opens at offset 0 without
// truncating (nil when the file cannot be opened for writing). A failed write, or a write to a
// closed handle, is an error.
#pragma once

#include "appkit/NSCollections.h"

class APPKIT_API NSFileManager : public NSObject {
    NS_CLASS(NSFileManager, NSObject)

    static NSFileManager* defaultManager();
    BOOL fileExistsAtPath(NSString* path) const;
    BOOL fileExistsAtPath(NSString* path, BOOL* isDirectory) const;
    BOOL createFileAtPath(NSString* path, NSData* contents, NSDictionary* attributes);
};

class APPKIT_API NSFileHandle : public NSObject {
    NS_CLASS(NSFileHandle, NSObject)

    static appkit::Ref<NSFileHandle> fileHandleForWritingAtPath(NSString* path);
    void writeData(NSData* data);
    void synchronizeFile();
    void closeFile();
    void dealloc() override;

private:
    int fd_ = -1;
};
