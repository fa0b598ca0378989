// NSPrintInfo and NSPrintOperation.
//
// Real printing shows a panel and drives a printer. Here runOperation shows nothing, answers YES
// and appends the orientation (of the print info the operation was made with), the frame's URL
// and its page bytes to testing::printJobs(). testing::reset() restores the shared print info to
// portrait.
#pragma once

#include "appkit/NSString.h"

using NSPaperOrientation = NSInteger;
constexpr NSPaperOrientation NSPaperOrientationPortrait = 0;
constexpr NSPaperOrientation NSPaperOrientationLandscape = 1;
constexpr NSPaperOrientation NSPortraitOrientation = NSPaperOrientationPortrait;
constexpr NSPaperOrientation NSLandscapeOrientation = NSPaperOrientationLandscape;

class APPKIT_API NSPrintInfo : public NSObject {
    NS_CLASS(NSPrintInfo, NSObject)

    static NSPrintInfo* sharedPrintInfo();
    NSPaperOrientation orientation() const { return orientation_; }
    void setOrientation(NSPaperOrientation o) { orientation_ = o; }

private:
    NSPaperOrientation orientation_ = NSPaperOrientationPortrait;
};

class APPKIT_API NSPrintOperation : public NSObject {
    NS_CLASS(NSPrintOperation, NSObject)

    BOOL runOperation();

    // Stand-in internals.
    void appkitSet(NSPaperOrientation orientation, std::string url, std::string bytes)
    {
        orientation_ = orientation;
        url_ = std::move(url);
        bytes_ = std::move(bytes);
    }

private:
    NSPaperOrientation orientation_ = NSPaperOrientationPortrait;
    std::string url_;
    std::string bytes_;
};
