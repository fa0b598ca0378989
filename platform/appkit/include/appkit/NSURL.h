// NSURL and NSURLRequest.
//
// Real NSURL parses RFC 3986 text. This one keeps the text and checks it: a character outside the
// URL alphabet (a space, a quote, anything non-ASCII) or a '%' not followed by two hex digits
// makes URLWithString answer nil. fileURLWithPath escapes what needs escaping (relative paths are
// made absolute against the working directory), and path() answers the decoded path.
#pragma once

#include "appkit/NSString.h"

class APPKIT_API NSURL : public NSObject {
    NS_CLASS(NSURL, NSObject)

    static appkit::Ref<NSURL> URLWithString(NSString* text);
    // Resolves text against base as a browser resolves a link (RFC 3986, section 5).
    static appkit::Ref<NSURL> URLWithString(NSString* text, NSURL* base);
    static appkit::Ref<NSURL> fileURLWithPath(NSString* path);
    NSString* absoluteString() const { return text_; }
    appkit::Ref<NSString> path() const;
    BOOL isFileURL() const;
    appkit::Ref<NSString> scheme() const;
    appkit::Ref<NSString> description() override { return appkit::Ref<NSString>(text_.get()); }

private:
    appkit::Ref<NSString> text_;
};

class APPKIT_API NSURLRequest : public NSObject {
    NS_CLASS(NSURLRequest, NSObject)

    static appkit::Ref<NSURLRequest> requestWithURL(NSURL* url);
    NSURL* URL() const { return url_; }

private:
    appkit::Ref<NSURL> url_;
};
