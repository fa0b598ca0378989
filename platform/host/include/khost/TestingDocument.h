// The document model as tests see it: build documents, read and write them directly, drive undo.
//
// Never seen by the plug-in. Building and the direct writes are unjournaled (they set a scene,
// they are not changes a context could take back), but they follow the host's rules: bits go
// through the selection rules, segments keep their states. Art built here goes on top of its
// parent's children (null = the current layer's group), as later elements of a drawing paint over
// earlier ones. Handles are the same ids the suites hand out. Functions that need a document do
// nothing (or answer null, empty, 'DOC?') without one.
#pragma once

#include "AIArtSuites.h"
#include "AIRegistrationSuites.h"

#include <cstdint>
#include <string>
#include <vector>

namespace khost::testdoc {

struct Options {
    AIRealRect artboard{0, 792, 612, 0};
    std::vector<std::string> layers{"Layer 1"}; // topmost first
    ai::int16 rulerUnits = 0;
};
// Closes any open document and opens an empty one.
void open(const Options& options = {});
void close();
bool isOpen();

// ---- Layers (index 0 is the topmost)
AILayerHandle layer(int index);
AILayerHandle layerNamed(const std::string& name);
AILayerHandle addLayer(const std::string& name); // below the others
AIArtHandle layerGroup(AILayerHandle layer);
void setLayerLocked(AILayerHandle layer, bool locked);
void setLayerHidden(AILayerHandle layer, bool hidden);
void setCurrentLayer(AILayerHandle layer);

// ---- Building (null when the parent cannot hold the art)
// Corner anchors with both handles on the anchor.
AIArtHandle addPath(const std::vector<AIRealPoint>& anchors, bool closed = false, AIArtHandle parent = nullptr,
                    const std::string& name = "");
AIArtHandle addPathSegments(const std::vector<AIPathSegment>& segments, bool closed = false,
                            AIArtHandle parent = nullptr, const std::string& name = "");
AIArtHandle addGuide(const std::vector<AIRealPoint>& anchors, bool closed = false, AIArtHandle parent = nullptr,
                     const std::string& name = "");
AIArtHandle addGroup(AIArtHandle parent = nullptr, const std::string& name = "");
AIArtHandle addCompoundPath(AIArtHandle parent = nullptr, const std::string& name = "");
// Attached to `group`, with empty edit and result groups, clean.
AIArtHandle addPluginArt(AIPluginGroupHandle group, AIArtHandle parent = nullptr, const std::string& name = "");
AIArtHandle pluginEditGroup(AIArtHandle pluginArt);
AIArtHandle pluginResultGroup(AIArtHandle pluginArt);
AIArtHandle addTextFrame(const std::string& text, AIRealPoint baseline, AIReal size, AIArtHandle parent = nullptr,
                         const std::string& name = "");
// A type-on-a-path object; its one path is its first child.
AIArtHandle addTypeOnPath(const std::string& text, const std::vector<AIRealPoint>& anchors,
                          AIArtHandle parent = nullptr, const std::string& name = "");
// Placed (7) or raster (9) art over a rectangle.
AIArtHandle addPlaced(ai::int16 type, const AIRealRect& rect, AIArtHandle parent = nullptr,
                      const std::string& name = "");
AIArtHandle addMysteryPath(const std::vector<AIRealPoint>& anchors, AIArtHandle parent = nullptr,
                           const std::string& name = "");

AIArtHandle art(const std::string& name); // null when none
std::string nameOf(AIArtHandle art);

// ---- Direct reads
std::vector<AIPathSegment> segments(AIArtHandle path);
std::vector<ai::int16> states(AIArtHandle path);
ai::int32 attr(AIArtHandle art); // own bits, a container's 1 and 8 derived
AIPathStyle style(AIArtHandle art);
bool pluginArtDirty(AIArtHandle art, bool* edit = nullptr, bool* data = nullptr);
// Plugin art an update cycle would visit now, in pre-order.
std::vector<AIArtHandle> pluginArtToUpdate();
// As the update cycle brackets an object's own update: its changes meanwhile do not mark it.
void setUpdating(AIArtHandle pluginArt, bool updating);
// Everything undo covers, exactly (hex floats), one art a line in tree order with its id: layers,
// current layer, ruler units, art, dictionaries, patterns. Equal texts are equal documents.
std::string describe();
// One art and what is inside it.
std::string describe(AIArtHandle art);

// ---- Direct writes (unjournaled)
void setSegments(AIArtHandle path, const std::vector<AIPathSegment>& segments);
AIErr setAttr(AIArtHandle art, ai::int32 mask, ai::int32 value); // the host's selection rules
void setStates(AIArtHandle path, const std::vector<ai::int16>& states);
void setStyle(AIArtHandle art, const AIPathStyle& style);
void setPluginArtDirty(AIArtHandle art, bool edit, bool data);
void setZoom(double zoom);

// ---- Undo
void openContext();
void closeContext();
void undoChanges();
void beginCommand();
void endCommand();
bool undoCommand();
// Records the journal holds now: a change costs what it changed.
std::size_t journalRecords();
std::uint64_t selectionFingerprint();
// The same fingerprint computed afresh from the whole document.
std::uint64_t recomputedSelectionFingerprint();
std::vector<std::string> takeNotifications();

// ---- Messages and gestures
// What the end of a top-level message does here: hit references die.
void endMessage();
// RedrawDocument calls since the document opened (0 without one).
int redrawCount();
// As the script's `units`: journaled, with the ruler-units notifier queued; 'PARM' outside 0..5.
AIErr changeRulerUnits(ai::int16 units);
// The user leaves pattern-editing mode.
void leavePatternEditing();
// An art list from the suites, read and given back (MdMemoryDisposeHandle).
std::vector<AIArtHandle> takeList(AIArtHandle** list, ai::int32 count);
// A plugin group handle UseAIPluginGroup accepts, for tests that run without the host core.
AIPluginGroupHandle testPluginGroup(int n);

// ---- Dictionaries (journaled, as the host's own users make them)
AIDictionaryRef newDictionary();
void setStringEntry(AIDictionaryRef dict, const std::string& key, const std::string& value);
// 0, 'KEY?', 'TYP?' or 'HND?'.
AIErr getStringEntry(AIDictionaryRef dict, const std::string& key, std::string& value);

// ---- The document suites, without acquiring them
struct Suites {
    const AIDocumentSuite* document;
    const AIDocumentViewSuite* view;
    const AILayerSuite* layer;
    const AIArtSuite* art;
    const AIMatchingArtSuite* matching;
    const AIHitTestSuite* hitTest;
    const AIPathSuite* path;
    const AIPathStyleSuite* pathStyle;
    const AIPaintStyleSuite* paintStyle;
    const AIGroupSuite* group;
    const AIBlendStyleSuite* blend;
    const AITagSuite* tag;
    const AIUndoSuite* undo;
    const AITransformArtSuite* transform;
    const AIDictionarySuite* dictionary;
    const AIPatternSuite* pattern;
    // The plugin-art operations, with the plugin group suite's signatures.
    AIErr (*UseAIPluginGroup)(AIArtHandle, AIPluginGroupHandle);
    AIErr (*GetPluginArtEditArt)(AIArtHandle, AIArtHandle*);
    AIErr (*GetPluginArtResultArt)(AIArtHandle, AIArtHandle*);
    AIErr (*SetPluginArtDataCount)(AIArtHandle, ai::uint32);
    AIErr (*SetPluginArtDataRange)(AIArtHandle, const void*, ai::uint32, ai::uint32);
    AIErr (*GetPluginArtDataRange)(AIArtHandle, void*, ai::uint32, ai::uint32);
    AIErr (*SetPluginArtVersion)(AIArtHandle, ai::int32, ai::int32);
    AIErr (*MarkPluginArtClean)(AIArtHandle);
};
const Suites& suites();

} // namespace khost::testdoc
