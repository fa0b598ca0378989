// NSImage, NSImageView and NSCursor.
//
// Real images decode many formats. These accept PNG only: the data must begin with the PNG
// signature, and the size (in points, one per pixel) comes from the IHDR chunk; anything else
// gives nil. sourcePath() and contentHash() (FNV-1a of the bytes) let tests tell images apart.
// A cursor's set() makes it current and keeps it retained until another replaces it.
#pragma once

#include "appkit/NSView.h"

class APPKIT_API NSImage : public NSObject {
    NS_CLASS(NSImage, NSObject)

    NSImage* initWithContentsOfFile(NSString* path);
    NSImage* initWithData(NSData* data);
    NSSize size() const { return size_; }
    const std::string& sourcePath() const { return path_; }
    std::uint64_t contentHash() const { return hash_; }

private:
    bool read(const std::string& bytes);
    NSSize size_;
    std::string path_;
    std::uint64_t hash_ = 0;
};

class APPKIT_API NSImageView : public NSView {
    NS_CLASS(NSImageView, NSView)

    NSImage* image() const { return image_; }
    void setImage(NSImage* image) { image_ = image; }

private:
    appkit::Ref<NSImage> image_;
};

class APPKIT_API NSCursor : public NSObject {
    NS_CLASS(NSCursor, NSObject)

    NSCursor* initWithImage(NSImage* image, NSPoint hotSpot);
    void set();
    static NSCursor* currentCursor();
    NSImage* image() const { return image_; }
    NSPoint hotSpot() const { return hotSpot_; }

private:
    appkit::Ref<NSImage> image_;
    NSPoint hotSpot_;
};
