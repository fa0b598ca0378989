// NSString, the shared formatter behind stringWithFormat and NSLog, and the "…"_ns literal.
//
// Real NSString is an immutable UTF-16 string with locale-aware number reading. This one holds
// UTF-8 and reads numbers with '.' in every locale:
// - stringWithUTF8String and initWithData answer nil for null or invalid UTF-8;
// - length counts UTF-16 units;
// - doubleValue reads a leading \s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?, else 0 ("12.50 mm" → 12.5);
// - intValue and integerValue read a leading integer, clamped to their range ("12.7" → 12).
// The formatter takes %@ for an NSObject* (its description, or "(null)") or a SEL, and the printf
// conversions as usual; a mismatched or missing argument is an error and prints <bad-arg>.
// "MainCell"_ns is an interned string that lives as long as the process.
#pragma once

#include "appkit/Runtime.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

class NSData;
using NSStringEncoding = NSUInteger;
constexpr NSStringEncoding NSUTF8StringEncoding = 4;

namespace appkit {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// One argument of the formatter.
struct FormatArg {
    enum Kind { Int, UInt, Double, CString, Object, Selector, Pointer } kind = Pointer;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const char* s = nullptr;
    NSObject* o = nullptr;
    const void* p = nullptr;
    SEL sel;
};

template <class T>
FormatArg formatArg(const T& v)
{
    using D = std::decay_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<D, SEL>) {
        a.kind = FormatArg::Selector;
        a.sel = v;
    } else if constexpr (std::is_same_v<D, bool> || std::is_enum_v<D>) {
        a.kind = FormatArg::Int;
        a.i = static_cast<long long>(v);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        a.kind = FormatArg::Int;
        a.i = v;
    } else if constexpr (std::is_integral_v<D>) {
        a.kind = FormatArg::UInt;
        a.u = v;
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = FormatArg::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        a.kind = FormatArg::CString;
        a.s = v;
    } else if constexpr (std::is_same_v<D, std::string>) {
        a.kind = FormatArg::CString;
        a.s = v.c_str();
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        a.kind = FormatArg::Object;
    } else if constexpr (IsRef<D>::value) {
        a.kind = FormatArg::Object;
        a.o = v.get();
    } else if constexpr (std::is_pointer_v<D> &&
                         std::is_base_of_v<NSObject, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        a.kind = FormatArg::Object;
        a.o = const_cast<NSObject*>(static_cast<const NSObject*>(v));
    } else if constexpr (std::is_pointer_v<D>) {
        a.kind = FormatArg::Pointer;
        a.p = static_cast<const void*>(v);
    } else {
        static_assert(std::is_pointer_v<D>, "argument type the formatter does not know");
    }
    return a;
}

APPKIT_API std::string formatString(std::string_view format, const FormatArg* args, std::size_t count);

template <class... A>
std::string format(std::string_view fmt, const A&... args)
{
    const FormatArg list[] = {formatArg(args)..., FormatArg{}};
    return formatString(fmt, list, sizeof...(A));
}

APPKIT_API void writeLog(const std::string& line);

}  // namespace appkit

class APPKIT_API NSString : public NSObject {
    NS_CLASS(NSString, NSObject)

    static appkit::Ref<NSString> string();
    static appkit::Ref<NSString> stringWithUTF8String(const char* text);
    template <class... A>
    static appkit::Ref<NSString> stringWithFormat(NSString* format, const A&... args)
    {
        return fromStd(format ? appkit::format(format->str(), args...) : std::string());
    }
    template <class... A>
    static appkit::Ref<NSString> stringWithFormat(const char* format, const A&... args)
    {
        return fromStd(appkit::format(format ? format : "", args...));
    }

    NSString* initWithUTF8String(const char* text);
    NSString* initWithData(NSData* data, NSStringEncoding encoding);

    const char* UTF8String() const { return s_.c_str(); }
    NSUInteger length() const;
    BOOL isEqualToString(NSString* other) const { return other && other->s_ == s_; }
    double doubleValue() const;
    int intValue() const;
    NSInteger integerValue() const;
    appkit::Ref<NSString> stringByAppendingString(NSString* other) const;
    const std::string& str() const { return s_; }

    appkit::Ref<NSString> description() override;

    // The stand-in's own constructors (the text must be valid UTF-8).
    static appkit::Ref<NSString> fromStd(std::string text);
    static NSString* interned(std::string_view text);

private:
    std::string s_;
};

// "text"_ns: the interned, immortal string of a literal, for Cocoa's @"text".
APPKIT_API NSString* operator""_ns(const char* text, std::size_t length);

// Writes the line, without a timestamp, to standard error and to testing::log().
template <class... A>
void NSLog(NSString* format, const A&... args)
{
    appkit::writeLog(format ? appkit::format(format->str(), args...) : std::string());
}
template <class... A>
void NSLog(const char* format, const A&... args)
{
    appkit::writeLog(appkit::format(format ? format : "", args...));
}
