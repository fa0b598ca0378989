// NSImage (PNG only), NSImageView, NSCursor and NSBox.
#include "Internal.h"
#include "appkit/Testing.h"

using namespace appkit;

// Reads PNG headers without decoding pixels, and tracks the current cursor. read() checks the
// header, takes the size and hashes all the bytes; both image initialisers go through it, and on
// failure release the object and return null, so callers must use the returned pointer. A cursor
// made current with set() stays referenced until another replaces it, and the testing hook reports
// it by its image's hash.
NS_IMPLEMENT_CLASS(NSImage);
NS_IMPLEMENT_CLASS(NSImageView);
NS_IMPLEMENT_CLASS(NSCursor);
NS_IMPLEMENT_CLASS(NSBox);

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kPngSignatureLength = 8;
// Signature, IHDR length and type, then width and height (big-endian 32-bit).
constexpr std::size_t kIhdrTypeOffset = 12;
constexpr std::size_t kIhdrWidthOffset = 16;
// Width and height take four bytes each, so 16 + 8 = 24 bytes must be present before either is
// read.
constexpr std::size_t kIhdrEnd = 24;

std::uint32_t bigEndian32(const std::string& b, std::size_t at)
{
    // The casts to unsigned char stop bytes of 0x80 and up from sign-extending where char is
    // signed; 00 00 01 2C gives 300.
    return (std::uint32_t(static_cast<unsigned char>(b[at])) << 24) | (std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 8) | std::uint32_t(static_cast<unsigned char>(b[at + 3]));
}

std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

Ref<NSCursor>& currentCursorRef()
{
    // Allocated and never freed, so the cursor is not released during static destruction at exit.
    static auto* c = new Ref<NSCursor>;
    return *c;
}

}  // namespace

bool NSImage::read(const std::string& bytes)
{
    if (bytes.size() < kIhdrEnd || bytes.compare(0, kPngSignatureLength, kPngSignature, kPngSignatureLength) != 0 ||
        bytes.compare(kIhdrTypeOffset, 4, "IHDR") != 0)
        return false;
    size_ = {static_cast<CGFloat>(bigEndian32(bytes, kIhdrWidthOffset)),
             static_cast<CGFloat>(bigEndian32(bytes, kIhdrWidthOffset + 4))};
    hash_ = fnv1a(bytes);
    return true;
}

NSImage* NSImage::initWithContentsOfFile(NSString* path)
{
    std::string bytes;
    if (!path || !detail::readFile(path->str(), bytes) || !read(bytes)) {
        release();
        return nullptr;
    }
    path_ = path->str();
    return this;
}

NSImage* NSImage::initWithData(NSData* data)
{
    if (!data || !read(data->str())) {
        release();
        return nullptr;
    }
    return this;
}

NSCursor* NSCursor::initWithImage(NSImage* image, NSPoint hotSpot)
{
    if (!image) {
        release();
        return nullptr;
    }
    image_ = image;
    hotSpot_ = hotSpot;
    return this;
}

void NSCursor::set() { currentCursorRef() = this; }

NSCursor* NSCursor::currentCursor() { return currentCursorRef(); }

testing::CursorState testing::currentCursor()
{
    CursorState s;
    if (NSCursor* c = currentCursorRef()) {
        s.set = true;
        s.imageHash = c->image() ? c->image()->contentHash() : 0;
        s.hotSpot = c->hotSpot();
    }
    return s;
}
