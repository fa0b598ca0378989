// The preset controller's operations (see the header).
#include "presets/PresetCtrlr.h"

#include "core/ErrorReport.h"
#include "core/HostAlert.h"
#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "core/StringUtils.h"
#include "presets/PresetData.h"
#include "presets/PresetKinds.h"
#include "presets/ScratchBlock.h"
#include "ui/KelvaraCtrlr.h"

#include "AppContext.h"
#include "IAIUnicodeString.h"
#include "Plugin.h"

#include "appkit/Runtime.h"

#include <cstring>
#include <string>
#include <vector>

// Shows the import dialog and answers its modal code. While this is null, an import ends as
// cancelled.
PresetCtrlr::ImportDialogRunner PresetCtrlr::importDialogRunner = nullptr;

namespace {

constexpr char kTab = '\t';
// Every file can list at most this many user presets; an import never goes past it.
constexpr ai::int32 kPresetSlots = kMaxListedPresets;
// Shift-JIS becomes at most three bytes of UTF-8 a byte (half-width katakana).
constexpr std::size_t kUTF8BytesPerShiftJISByte = 3;
// The import dialog's modal code after OK.
constexpr ai::int32 kImportDialogOK = 0;

// Null before start-up and after unload, when there is no plug-in object.
SPPluginRef pluginRef()
{
    return gPlugin ? gPlugin->GetPluginRef() : nullptr;
}

void showPresetFileError()
{
    kv::showMessageAlert(kPresetFileErrorAlert);
}

// The record's preset file name, read only within its 256 bytes.
std::string fileNameOf(void* record)
{
    return std::string(presetFileNameOf(record), strnlen(presetFileNameOf(record), kPresetRecordTextBytes - 1));
}

// Takes null, so callers can pass a list that was never made.
void freeList(_PresetName_* names)
{
    if (names)
        sSPBlocks->FreeBlock(names);
}

// A typed name as a stored name: no TAB, CR or LF (they cannot be stored), at most 255 bytes,
// cut at a whole character.
void storedName(const std::string& typed, char* name)
{
    // Filtering comes before the cut, so removed characters do not use up the length limit. A TAB
    // would also split the name in two, as the name list is separated by TABs.
    std::string clean;
    for (char c : typed)
        if (c != '\t' && c != '\r' && c != '\n')
            clean += c;
    const std::size_t keep = utf8WholePrefix(clean.data(), clean.size(), kMaxStoredNameBytes);
    std::memcpy(name, clean.data(), keep);
    name[keep] = '\0';
}

} // namespace

PresetCtrlr::PresetCtrlr() = default;

PresetCtrlr::~PresetCtrlr() = default;

void PresetCtrlr::setParent(KelvaraCtrlr* controller)
{
    parent = controller;
}

// Null without a parent or without its record; the preset operations below then do nothing and
// answer kNoErr.
void* PresetCtrlr::parentRecord() const
{
    return parent ? parent->params : nullptr;
}

// Makes an array of names from a preset file, given by file name or, when that is null, by full
// path. With neither, it answers kNoErr and an empty list. On success the caller owns the block in
// *names and frees it with freeList; on an error *names stays null and *count zero.
AIErr PresetCtrlr::_setupPresetListEntry(const char* fileName, const char* path, _PresetName_** names,
                                         ai::uint32* count, ai::uint8)
{
    *names = nullptr;
    *count = 0;
    char filePath[kMaxPresetPathBytes + 1];
    if (fileName) {
        if (AIErr err = getPresetFileSpec(pluginRef(), fileName, filePath))
            return err;
    } else if (path) {
        // The buffer holds kMaxPresetPathBytes and a NUL, so a longer path is refused before
        // strcpy.
        if (std::strlen(path) > kMaxPresetPathBytes)
            return kPresetOpenErr;
        std::strcpy(filePath, path);
    } else {
        return kNoErr;
    }

    ScratchBlock list(kPresetNameListBytes, "listBuff");
    if (list.error())
        return list.error();
    ai::int16 listed = 0;
    if (AIErr err = pickupPresetName(filePath, list.data(), &listed, list.size()))
        return err;
    const bool shiftJIS = g->presetBannerKind == kTemplateBannerKind;

    void* block = nullptr;
    if (AIErr err = sSPBlocks->AllocateBlock(static_cast<std::size_t>(listed) * sizeof(_PresetName_), "presetNameBuff",
                                             &block))
        return err;
    auto* slots = static_cast<_PresetName_*>(block);
    const char* at = list.data();
    for (ai::int16 i = 0; i < listed; ++i) {
        // Names are separated by TABs and the last one may end at the NUL. For "A\tBC" the first
        // pass takes 1 byte and steps over the TAB, the second takes 2 and stops on the NUL; a
        // further pass would give an empty name.
        const char* end = std::strchr(at, kTab);
        const std::size_t length = end ? static_cast<std::size_t>(end - at) : std::strlen(at);
        if (shiftJIS) {
            char converted[kConvertedNameBytes + 1];
            // The raw name is cut to kMaxStoredNameBytes first; the buffer is sized for the
            // converted text, as ShiftJIS_To_UTF8 works in place.
            const std::size_t raw = length < kMaxStoredNameBytes ? length : kMaxStoredNameBytes;
            std::memcpy(converted, at, raw);
            converted[raw] = '\0';
            ShiftJIS_To_UTF8(converted, kConvertedNameBytes);
            copyAsValidUTF8(converted, std::strlen(converted), slots[i].name, sizeof slots[i].name);
        } else {
            copyAsValidUTF8(at, length, slots[i].name, sizeof slots[i].name);
        }
        at = end ? end + 1 : at + length;
    }
    *names = slots;
    *count = static_cast<ai::uint32>(listed);
    return kNoErr;
}

// Reads the list once and gives it to the panel's table, the parent's menu or both. With no
// record, or after a read error, they get a null list and a count of 0, so old entries are not
// offered as if they were current.
AIErr PresetCtrlr::updateTheParentMenu_and_thePresetPanelTable(ai::uint8 menu, ai::uint8 table)
{
    if (!parent || (!menu && !table))
        return kNoErr;
    _PresetName_* names = nullptr;
    ai::uint32 count = 0;
    AIErr err = kNoErr;
    if (void* record = parentRecord())
        err = _setupPresetListEntry(fileNameOf(record).c_str(), nullptr, &names, &count, 0);
    if (err) {
        showPresetFileError();
        freeList(names);
        names = nullptr;
        count = 0;
    }
    if (table) {
        // The dialog need not take name lists; one that does not is passed over.
        if (auto* receiver = dynamic_cast<PresetNameListReceiver*>(dialog))
            receiver->sendNameList(names, static_cast<ai::int32>(count));
    }
    if (menu)
        parent->insertUserPresetMenuItems(names, static_cast<ai::int32>(count));
    // The block is freed as soon as both have been called, so neither may keep the pointer.
    freeList(names);
    return err;
}

// Reads the preset into the record passed in, whereas _loadPresetData below only tells the parent
// which preset was chosen.
AIErr PresetCtrlr::LoadPresetData(ai::int16 presetIndex, void* record)
{
    AppContext context(pluginRef());
    const AIErr err = readPresetData(pluginRef(), record, presetIndex);
    if (err)
        showPresetFileError();
    return err;
}

AIErr PresetCtrlr::_loadPresetData(ai::int16 presetIndex)
{
    if (parent)
        parent->callbackLoadPresetData(presetIndex);
    return kNoErr;
}

// Asks for a name and stores it cleaned and cut in `name`, which needs room for
// kMaxStoredNameBytes and a NUL. On a cancel or an error `name` is not written.
AIErr PresetCtrlr::promptForName(const char* message, const char* proposed, char* name)
{
    try {
        const ai::UnicodeString title(kPresetPromptTitle), text(message), label(kPresetPromptLabel),
            offer(proposed);
        ai::UnicodeString result;
        const AIErr err = sAIUser->GetInputFromUser(title.getInternal(), text.getInternal(), label.getInternal(),
                                                    offer.getInternal(), kPresetNameMaxChars, result.getInternal());
        // The host's cancel code becomes the presets' own, the same one the delete question and
        // the import answer.
        if (err == kCanceledErr)
            return kPresetCanceledErr;
        if (err)
            return err;
        storedName(result.as_UTF8(), name);
    } catch (const ai::Error& e) {
        return e.code();
    }
    return kNoErr;
}

// Asks for a name, puts it in the parent's record and writes that record as a new preset. `name`
// is output only and changes only after the write succeeds.
AIErr PresetCtrlr::_addPresetData(char* name, ai::int16 count)
{
    void* record = parentRecord();
    if (!record)
        return kNoErr;
    // With 3 presets listed, the number offered is 4.
    const std::string proposed = kProposedPresetName + std::to_string(static_cast<int>(count) + 1);
    char entered[kPresetRecordTextBytes];
    if (AIErr err = promptForName(kNewPresetMessage, proposed.c_str(), entered))
        return err;
    // The name has to be in the record first, since writePresetData gets no separate name. The + 1
    // copies the NUL.
    std::memcpy(presetNameOf(record), entered, std::strlen(entered) + 1);
    if (AIErr err = writePresetData(pluginRef(), record)) {
        showPresetFileError();
        return err;
    }
    std::memcpy(name, entered, std::strlen(entered) + 1);
    return kNoErr;
}

// Overwrites the preset at `index` with the parent's record. `name` goes in as the current name,
// offered in the prompt, and comes out as the one entered, but only after the update succeeds.
AIErr PresetCtrlr::_updatePresetData(char* name, ai::int16 index)
{
    void* record = parentRecord();
    if (!record)
        return kNoErr;
    char current[kPresetRecordTextBytes];
    // strnlen bounds the read in case the name has no NUL, and storedName makes the offer one that
    // could be stored as it stands.
    storedName(std::string(name, strnlen(name, kPresetRecordTextBytes - 1)), current);
    char entered[kPresetRecordTextBytes];
    if (AIErr err = promptForName(kUpdatePresetMessage, current, entered))
        return err;
    std::memcpy(presetNameOf(record), entered, std::strlen(entered) + 1);
    if (AIErr err = updatePresetData(pluginRef(), record, index)) {
        showPresetFileError();
        return err;
    }
    std::memcpy(name, entered, std::strlen(entered) + 1);
    return kNoErr;
}

// The user is asked once for the whole selection, and nothing is deleted unless the answer is OK.
AIErr PresetCtrlr::_deletePresetData(const ai::int16* indexes, ai::int16 count)
{
    void* record = parentRecord();
    if (!record)
        return kNoErr;
    // Starts as false, so an answer the host leaves unset counts as a cancel.
    AIBoolean ok = false;
    try {
        const ai::UnicodeString question(kDeletePresetQuestion);
        if (AIErr err = sAIUser->OKCancelAlert(question.getInternal(), true, &ok))
            return err;
    } catch (const ai::Error& e) {
        return e.code();
    }
    if (!ok)
        return kPresetCanceledErr;
    if (AIErr err = deletePresetData(pluginRef(), record, indexes, count)) {
        showPresetFileError();
        return err;
    }
    return kNoErr;
}

AIErr PresetCtrlr::_reorderPresetData(ai::int16 source, ai::int16 target)
{
    void* record = parentRecord();
    if (!record || source == target)
        return kNoErr;
    // reorderPresetData takes the target before the source, the reverse of this method's own
    // order.
    if (AIErr err = reorderPresetData(pluginRef(), record, target, source)) {
        showPresetFileError();
        return err;
    }
    return kNoErr;
}

// Writes the chosen presets one at a time to a file the user picks. The first failure ends the
// loop, and nothing here takes back those already exported.
AIErr PresetCtrlr::_exportPresetToFile(const ai::int16* indexes, ai::int16 count)
{
    void* record = parentRecord();
    if (!record)
        return kNoErr;
    const std::string fileName = fileNameOf(record);
    char target[kMaxPresetPathBytes + 1];
    if (AIErr err = selectImportExportFile(pluginRef(), target, fileName.c_str(), false))
        return err; // shown there, or cancelled
    for (ai::int16 i = 0; i < count; ++i) {
        if (AIErr err = exportPresetData(pluginRef(), target, fileName.c_str(), indexes[i])) {
            zlk::report_error(err);
            return err;
        }
    }
    return kNoErr;
}

// Prepares an import and then runs the dialog, which works on importSpecs. The free slots are
// counted before the user picks a source, so the limit comes from the plug-in's own file.
AIErr PresetCtrlr::_importPresetFromFile()
{
    void* record = parentRecord();
    if (!record)
        return kNoErr;
    const std::string fileName = fileNameOf(record);
    char own[kMaxPresetPathBytes + 1];
    if (AIErr err = getPresetFileSpec(pluginRef(), fileName.c_str(), own))
        return err;
    ai::int16 count = 0;
    // A null buffer asks for the count alone.
    if (AIErr err = pickupPresetName(own, nullptr, &count))
        return err;
    const ai::int16 freeSlots = static_cast<ai::int16>(kPresetSlots - count);

    char source[kMaxPresetPathBytes + 1];
    if (AIErr err = selectImportExportFile(pluginRef(), source, fileName.c_str(), true))
        return err;
    // Gets importSpecs to prepare; getNameFromImportPresetFile and importPresetToFile later read
    // their paths and limit from it.
    if (AIErr err = preProcess_importPresetData(&importSpecs, source, fileName.c_str(), &freeSlots)) {
        zlk::report_error(err);
        return err;
    }
    if (!importDialogRunner)
        return kPresetCanceledErr;
    // Cleared first, so that an OK with no import behind it does not answer with the error of an
    // earlier one.
    fLastImportResult = kNoErr;
    if (importDialogRunner(this) != kImportDialogOK)
        return kPresetCanceledErr;
    return fLastImportResult;
}

// Lists the names in the import source for the dialog. The caller owns the list, as with
// _setupPresetListEntry.
AIErr PresetCtrlr::getNameFromImportPresetFile(_PresetName_** names, ai::uint32* count)
{
    const AIErr err = _setupPresetListEntry(nullptr, importSpecs.src, names, count, 0);
    if (err)
        showPresetFileError();
    return err;
}

// Gathers the chosen blocks in memory and appends them in one go, so a failed read or conversion
// leaves the destination untouched. The result is also kept in fLastImportResult, which
// _importPresetFromFile answers after an OK.
AIErr PresetCtrlr::importPresetToFile(const ai::int16* indexes, ai::int16 count)
{
    AIErr err = kNoErr;
    std::string blocks;
    {
        ScratchBlock block(kPresetBlockDataBytes, "blockData");
        err = block.error();
        ai::int32 take = count;
        // Too many presets are cut, not refused: with 12 chosen and room for 5, the alert is shown
        // and the first 5 indexes are taken. A negative limit counts as 0.
        if (!err && count > importSpecs.importMax) {
            kv::showMessageAlert(kImportTooManyAlert);
            take = importSpecs.importMax > 0 ? importSpecs.importMax : 0;
        }
        std::vector<char> converted;
        for (ai::int32 i = 0; !err && i < take; ++i) {
            const AIErr readErr = readBlockData(importSpecs.src, block.data(), indexes[i]);
            if (readErr == kPresetEndOfFileErr || (!readErr && !block.data()[0]))
                break; // the file ends here: what was read so far is imported
            if (readErr) {
                err = readErr;
                break;
            }
            if (g->presetBannerKind != kCurrentBannerKind) {
                // Shift-JIS: converted whole, or not at all.
                const std::size_t length = std::strlen(block.data());
                // A block of 100 bytes gets 301: three for each byte and the NUL, so the
                // conversion in place has room to grow.
                converted.assign(length * kUTF8BytesPerShiftJISByte + 1, '\0');
                std::memcpy(converted.data(), block.data(), length + 1);
                ShiftJIS_To_UTF8(converted.data(), converted.size() - 1);
                // The limit applies to the converted text, which may be longer than what was read.
                // One block over it fails the whole import.
                if (std::strlen(converted.data()) > kMaxPresetBlockBytes) {
                    err = kPresetFailedErr;
                    break;
                }
                blocks += converted.data();
            } else {
                blocks += block.data();
            }
        }
    }
    // With nothing gathered the destination is not opened for an append, and the import still
    // counts as a success.
    if (!err && !blocks.empty())
        err = appendBlockData(importSpecs.dst, blocks.c_str());
    if (err)
        showPresetFileError();
    fLastImportResult = err;
    return err;
}
