// Plugin art: the operations of "AI Plugin Group Suite" on art, and the update cycle's view of it.
//
// The suite table itself (with AddAIPluginGroup and SetPluginGroupDefaultArtName) belongs to the
// host core; its art slots are these functions, with the suite's own signatures. Plugin art is a
// leaf (type 10) that, once attached to a plugin group, has empty edit and result groups (their
// parent is the plugin art; it has no ordinary children), version 0.0 and no data. The result is
// what is drawn, measured, saved and hit.
// - Marked dirty by attaching, a data, count or version store (data: "AI Update"), and any change
//   inside its edit group (edit: "AI Notify Edits", then "AI Update"); never by changes to its
//   result group, nor while its own update runs. Marks are journaled.
// - A data range outside the count, or art that is not attached plugin art, answers 'PARM'.
// - A plugin group handle is accepted when the core's validator says so (any non-null handle
//   until the core installs one; the test API's own handles always); others answer 'HND?'.
#pragma once

#include "AIRegistrationSuites.h"

#include <vector>

namespace khost::doc {

AIErr UseAIPluginGroup(AIArtHandle art, AIPluginGroupHandle group);
AIErr GetPluginArtPluginGroup(AIArtHandle art, AIPluginGroupHandle* group);
AIErr GetPluginArtEditArt(AIArtHandle art, AIArtHandle* editArt);
AIErr GetPluginArtResultArt(AIArtHandle art, AIArtHandle* resultArt);
AIErr GetPluginArtVersion(AIArtHandle art, ai::int32* major, ai::int32* minor);
AIErr SetPluginArtVersion(AIArtHandle art, ai::int32 major, ai::int32 minor);
AIErr GetPluginArtDataCount(AIArtHandle art, ai::uint32* count);
AIErr SetPluginArtDataCount(AIArtHandle art, ai::uint32 count);
AIErr GetPluginArtDataRange(AIArtHandle art, void* data, ai::uint32 offset, ai::uint32 count);
AIErr SetPluginArtDataRange(AIArtHandle art, const void* data, ai::uint32 offset, ai::uint32 count);
AIErr MarkPluginArtClean(AIArtHandle art);

// Installed by the core: whether a handle names one of the registered plugin groups.
using PluginGroupValidator = bool (*)(AIPluginGroupHandle group);
void setPluginGroupValidator(PluginGroupValidator validator);
// Handles tests make without the core (TestingDocument.h); always accepted.
AIPluginGroupHandle testPluginGroupHandle(int n);

// The update cycle (host design §3): plugin art with a mark, in pre-order.
struct DirtyPluginArt {
    AIArtHandle art;
    AIPluginGroupHandle group;
    bool editChanged; // "AI Notify Edits" first
};
std::vector<DirtyPluginArt> dirtyPluginArt();
// Brackets the update messages of one object: its own changes meanwhile do not mark it.
void beginPluginArtUpdate(AIArtHandle art);
void endPluginArtUpdate(AIArtHandle art);
// Clears both marks (journaled), after an update, whatever it answered.
void markPluginArtUpdated(AIArtHandle art);

} // namespace khost::doc
