// NSString: immutable UTF-8 text.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <climits>
#include <unordered_map>

using namespace appkit;

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s)
{
    // Bytes are read as unsigned char because plain char may be signed, and a lead byte such as
    // 0xE2 would then compare below 0x80 and pass as ASCII.
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by sequence length, this is the smallest code point that needs that many bytes.
        // C0 80 decodes to 0 with length 2; 0 is below 0x80, so the overlong form is refused.
        static constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace

NS_IMPLEMENT_CLASS(NSString);

Ref<NSString> NSString::string() { return fromStd({}); }

Ref<NSString> NSString::stringWithUTF8String(const char* text)
{
    return adopt(NSString::alloc()->initWithUTF8String(text));
}

Ref<NSString> NSString::fromStd(std::string text)
{
    NSString* s = NSString::alloc();
    s->s_ = std::move(text);
    return adopt(s);
}

NSString* NSString::interned(std::string_view text)
{
    // The table is allocated once and not deleted, so literals stay usable while other statics are
    // being destroyed at exit. Equal text yields the same object.
    static auto* table = new std::unordered_map<std::string, NSString*>;
    auto it = table->find(std::string(text));
    if (it != table->end()) return it->second;
    // Not counted among live objects: a literal lives as long as the process.
    auto* s = new NSString();
    s->s_ = std::string(text);
    s->appkitMakeImmortal();
    table->emplace(s->s_, s);
    return s;
}

NSString* operator""_ns(const char* text, std::size_t length) { return NSString::interned({text, length}); }

NSString* NSString::initWithUTF8String(const char* text)
{
    // On failure the receiver gives up its own reference and the answer is nullptr, so a caller
    // must go on with the result and drop the pointer it called through.
    if (!text || !validUtf8(text)) {
        release();
        return nullptr;
    }
    s_ = text;
    return this;
}

NSString* NSString::initWithData(NSData* data, NSStringEncoding encoding)
{
    std::string_view bytes = data ? std::string_view(static_cast<const char*>(data->bytes()), data->length())
                                  : std::string_view();
    // Missing data fails, while data of length 0 is valid and gives an empty string.
    if (!data || encoding != NSUTF8StringEncoding || !validUtf8(bytes)) {
        release();
        return nullptr;
    }
    s_.assign(bytes);
    return this;
}

NSUInteger NSString::length() const
{
    // Counts UTF-16 units, not bytes. "a€😀" takes 1 + 3 + 4 = 8 bytes and answers 1 + 1 + 2 = 4.
    NSUInteger units = 0;
    for (unsigned char c : s_) {
        if ((c & 0xC0) == 0x80) continue;     // a continuation byte
        units += (c & 0xF8) == 0xF0 ? 2 : 1;  // a four-byte sequence is a surrogate pair
    }
    return units;
}

double NSString::doubleValue() const { return detail::leadingDouble(s_); }

int NSString::intValue() const
{
    // Values outside int are clamped, not wrapped: 3000000000 answers 2147483647.
    NSInteger v = detail::leadingInteger(s_);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

NSInteger NSString::integerValue() const { return detail::leadingInteger(s_); }

Ref<NSString> NSString::stringByAppendingString(NSString* other) const
{
    // A nil argument is reported, yet the caller still gets a string with the receiver's text.
    if (!other) detail::reportError("stringByAppendingString: nil string");
    return fromStd(other ? s_ + other->s_ : s_);
}

Ref<NSString> NSString::description() { return Ref<NSString>(this); }
