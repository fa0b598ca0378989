// Drawings (SVG) in and out of the headless host's document.
//
// The real host opens and saves its own files; this one reads and writes the small SVG subset
// that drawings for it use, so that a person can make one in any editor and look at the result in
// a browser. Reading is two steps, `readDrawing` (the file alone: refused with its line when it is
// malformed) and `openDrawing` (the document, after the plug-in registered its plugin groups).
//
// The subset: 1 user unit = 1 pt; the artboard is the viewBox (else width × height); artwork
// (x, y) = (x − minX, minY + height − y). `g`; `path` (M L H V C S Q T A Z, absolute and
// relative; Q and T become cubics, A cubics of at most 90° each); `rect line polyline polygon
// circle ellipse` as paths; `text`, `textPath`, `image` (placed art); `transform`, applied to the
// geometry; paint (SvgStyle.h); `id` as the art's name. Several subpaths make a compound path.
// Namespace urn:kelvara-host:1 (prefix kv) carries what SVG cannot: top-level `g kv:layer`
// (else one layer "Layer 1"), `kv:units` on the root (with `kv:current-style`, the document's
// current path style as paint declarations, and `kv:show-guides`), `kv:locked`, `kv:hidden`, `kv:guide`,
// `kv:clip-group`, `kv:clip-mask`, `kv:compound` (a compound path of one member), `kv:selected`,
// `kv:tags` (JSON), `kv:kind` (raster, mystery), plugin art as `g kv:plugin-group kv:version
// kv:data` (BASE64) around `g kv:role="edit"` and `g kv:role="result"`, live effects as
// `kv:effects` (JSON) on the hidden source beside a shown `g kv:role="styled"`.
// Choices where the host left room, each so that saving and reopening keeps the document:
// - Written drawings use the viewBox (0, −H, W, H), so artwork y is the negated user y and every
//   number reads back exactly; an artboard away from the origin is saved relative to its corner.
// - Elements and attributes outside the subset are skipped with one warning each, naming the
//   element and its line. Malformed XML, path data, numbers, transforms or kv: data refuse the
//   whole file with "FILE:LINE: expected <what>, found <text>".
// - The stored handles of open paths' end anchors, which SVG cannot draw, ride in `kv:ends`
//   (user x y of the first in handle and the last out handle per open subpath), and corner flags
//   that differ from what the handles say in `kv:corners` ("0"/"1" per anchor).
// - kv:selected lists anchors over every subpath of the element, "3:2" for a state other than 1
//   (a handle); selection that the host's rules refuse (locked or hidden art) is dropped with a
//   warning.
// - Hidden art and layers are also written display="none" so that browsers agree; display="none"
//   alone hides art, except on guides (never painted, so written that way too) and effect sources.
// - A foreign clip-path="url(#id)" makes a clip group whose masks are the clipPath's shapes; the
//   clip groups this host writes carry their masks as art and repeat them in a clipPath.
// - Placed and raster art is the unit square mapped by its placement (the image's link is not
//   kept, with a warning); text keeps its line ends as written.
// - Plugin art of a group the plug-in did not register keeps its name, data and art under a
//   stand-in group handle, and is saved back unchanged.
// - Live effects are not document content yet: an art's kv:effects and its styled group are kept
//   beside the document, by art, and saved back with it; undo and copies do not carry them.
// - A compound path is saved with its first member's style for all, and member names and tags
//   are not saved (one SVG element is one compound path).
#pragma once

#include "AITypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace khost::svg {

struct Drawing;
struct DrawingDeleter {
    void operator()(Drawing* d) const;
};
using DrawingPtr = std::unique_ptr<Drawing, DrawingDeleter>;

// The file alone; null with `error` ("FILE:LINE: expected ..., found ...") when it is malformed.
// Warnings name what was skipped.
DrawingPtr readDrawing(std::string_view text, const std::string& fileName, std::string& error,
                       std::vector<std::string>& warnings);
// Reads a file from disk (an unreadable file is an error naming it).
DrawingPtr readDrawingFile(const std::string& path, std::string& error, std::vector<std::string>& warnings);

// Closes any open document and opens the drawing as the new one, unjournaled and clean; what it
// could not keep goes to `warnings` and the host's warnings.
void openDrawing(const Drawing& drawing, std::vector<std::string>& warnings);
// Both steps at once, for tests: false with `error` when the text is malformed.
bool openDrawingText(std::string_view text, std::string& error, std::vector<std::string>* warnings = nullptr,
                     const std::string& fileName = "drawing.svg");

// The open document as SVG text; false (with `error`) without a document.
bool writeDrawing(std::string& out, std::string& error);
bool writeDrawingFile(const std::string& path, std::string& error);

// A point in the user space of the drawing that was opened, in artwork coordinates (the drawing
// a session's X Y refer to); without one, the frame this host writes.
AIRealPoint userToArtwork(double x, double y);

} // namespace khost::svg
