// The undo journal of a document: records of old values, marks and commands.
//
// Every change of document content goes through a primitive setter of Document, which first
// records here the old value of exactly what it changes. A record names its objects by serial, so
// a revert looks them up and can never touch freed memory. Marks are the undo contexts of the
// host's messages: UndoChanges reverts and drops the records back to the innermost open mark.
// Commands group records for the script's `undo`; after kMaxUndoCommands commands the oldest
// records go, and with them the disposed art only they could bring back. Records are kept only
// while something could still revert them (an open mark, a command running or in the history);
// otherwise a change costs no memory at all.
#pragma once

#include "AITypes.h"
#include "doc/Art.h"
#include "doc/Dictionary.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace khost::doc {

// Commands the script's `undo` can take back; older ones are forgotten.
constexpr std::size_t kMaxUndoCommands = 100;

struct SpliceRecord { // segments [at, at + inserted) replaced `removed`
    std::uint64_t art;
    std::uint32_t at, inserted;
    std::vector<AIPathSegment> removed;
    std::vector<ai::int16> removedStates;
};
struct StatesRecord {
    std::uint64_t art;
    std::uint32_t start;
    std::vector<ai::int16> old;
};
struct AttrRecord {
    std::uint64_t art;
    ai::int32 old;
};
struct PathFlagsRecord {
    std::uint64_t art;
    bool closed, guide;
};
struct StyleRecord {
    std::uint64_t art;
    AIPathStyle old;
};
struct StrokeAlignmentRecord {
    std::uint64_t art;
    ai::int32 old;
};
struct OpacityRecord {
    std::uint64_t art;
    AIReal old;
};
struct ClippedRecord {
    std::uint64_t art;
    bool old;
};
struct TagRecord {
    std::uint64_t art;
    std::string name;
    std::optional<Tag> old;
};
struct TextRecord {
    std::uint64_t art;
    TextData old;
};
struct PlacementRecord {
    std::uint64_t art;
    AIRealMatrix old;
};
struct LinkRecord {
    enum Kind : std::uint8_t { Created, Moved, Disposed };
    Kind kind;
    std::uint64_t art;
    std::uint64_t oldParent; // Moved, Disposed: where it was
    std::uint64_t oldBefore; // its next sibling there (0: it was last)
};
struct PluginAttachRecord {
    std::uint64_t art;
};
struct PluginBytesRecord { // the data had oldSize bytes and `old` at offset
    std::uint64_t art;
    std::uint32_t oldSize, offset;
    std::vector<std::uint8_t> old;
};
struct PluginVersionRecord {
    std::uint64_t art;
    ai::int32 major, minor;
};
struct PluginDirtyRecord {
    std::uint64_t art;
    bool edit, data;
};
struct DictionaryEntryRecord {
    std::uint64_t dict;
    std::string key;
    std::optional<DictionaryValue> old;
};
struct DictionaryLifeRecord {
    std::uint64_t dict;
    bool created; // else disposed
};
struct LayerNameRecord {
    std::uint64_t layer;
    std::string old;
};
struct CurrentLayerRecord {
    std::uint64_t old;
};
struct RulerUnitsRecord {
    ai::int16 old;
};
struct PatternLifeRecord {
    std::uint64_t pattern;
};
struct PatternArtRecord {
    std::uint64_t pattern, oldArt, newArt;
};
// Other host state journaled with the document (live-effect instances, say).
struct CustomRecord {
    std::function<void()> revert;
    std::function<void()> release; // may be empty
};

using Record = std::variant<SpliceRecord, StatesRecord, AttrRecord, PathFlagsRecord, StyleRecord,
                            StrokeAlignmentRecord, OpacityRecord, ClippedRecord, TagRecord, TextRecord,
                            PlacementRecord, LinkRecord, PluginAttachRecord, PluginBytesRecord,
                            PluginVersionRecord, PluginDirtyRecord, DictionaryEntryRecord,
                            DictionaryLifeRecord, LayerNameRecord, CurrentLayerRecord, RulerUnitsRecord,
                            PatternLifeRecord, PatternArtRecord, CustomRecord>;

// What a journal needs of its document: take one record back, or forget one for good.
class JournalOwner {
public:
    virtual void revert(Record& record) = 0;
    virtual void release(Record& record) = 0;

protected:
    ~JournalOwner() = default;
};

class Journal {
public:
    explicit Journal(JournalOwner& owner) : owner_(owner) {}
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Whether a record made now could ever be reverted.
    bool keeping() const { return !marks_.empty() || commandDepth_ > 0 || !commands_.empty(); }
    void record(Record&& r)
    {
        if (keeping())
            records_.push_back(std::move(r));
    }

    void openMark();
    // Closes the innermost mark: its records join the enclosing mark or command.
    void closeMark();
    std::size_t markCount() const { return marks_.size(); }
    // Reverts and drops the records back to the innermost open mark (nothing open: nothing).
    void revertToMark();

    void beginCommand();
    void endCommand();
    // Reverts the last command (with whatever followed it); false when there is none or a mark
    // or command is still open.
    bool undoCommand();
    std::size_t commandCount() const { return commands_.size(); }

    std::size_t recordCount() const { return records_.size(); }
    // Forgets every record, marks and commands alike (the document closes).
    void clear();

private:
    std::size_t end() const { return base_ + records_.size(); }
    void revertTo(std::size_t position);
    void releaseBefore(std::size_t position);
    void settle();

    JournalOwner& owner_;
    std::deque<Record> records_;
    std::size_t base_ = 0; // absolute position of records_.front()
    std::vector<std::size_t> marks_;
    std::vector<std::size_t> commands_; // absolute start of each command in the history
    int commandDepth_ = 0;
};

} // namespace khost::doc
