// The preset controller: the one object between the preset store and the user interface.
//
// It serves one parent controller at a time (the live-object panel's or an effect dialog's),
// whose parameter record names the preset file: it lists that file's user presets for the
// parent's menu and the preset dialog's table, loads a preset into the parent's record and
// carries out the preset dialog's commands (new, update and rename, remove, reorder, import,
// export) with their prompts, confirmations and alerts. Everything runs on the host's main
// thread. The operations that need a parent answer 0 and do nothing while none is set.
//
// Name lists are arrays of _PresetName_ slots in a host block ("presetNameBuff"); whoever
// receives one frees it with the block suite. Every slot holds valid UTF-8 (a byte of a name
// that is not part of a whole character shows as U+FFFD), so a table or menu never has to skip
// a slot: row i is always user preset i, in every operation.
//
// Where this controller differs from what a reader of the old store might expect, for safety:
// - An import takes at most as many presets as the own file can still list (1,022 in all), so
//   that no imported preset is stored where no list shows it.
// - The presets chosen in the import dialog are appended in one rewrite, all or none; a failure
//   is shown ("Preset File Error!") and _importPresetFromFile answers it, even though the import
//   dialog ends with OK.
// - A template-banner (Shift-JIS) block whose UTF-8 form would not fit a block is refused, never
//   cut.
#pragma once

#include "AITypes.h"

#include "presets/PresetImportExport.h"
#include "presets/PresetName.h"

class KelvaraCtrlr;
class NSObject;

// The result the controller answers when the user cancels a prompt, the confirmation or the
// import dialog.
constexpr AIErr kPresetCanceledErr = 'Cncl';

// What a dialog's window controller adopts to receive the name list of its table
// (-sendNameList:count:). The preset dialog's controller adopts it.
class PresetNameListReceiver {
public:
    virtual ~PresetNameListReceiver() = default;
    virtual void sendNameList(const _PresetName_* names, ai::int32 count) = 0;
};

// Texts the controller shows.
constexpr char kPresetFileErrorAlert[] = "Preset File Error!";
constexpr char kNewPresetMessage[] = "The current settings will be saved under the following name.";
constexpr char kUpdatePresetMessage[] = "The selected preset will be updated under the following name.";
constexpr char kPresetPromptTitle[] = "Kelvara2";
constexpr char kPresetPromptLabel[] = "Name:";
constexpr char kProposedPresetName[] = "Preset #";
constexpr char kDeletePresetQuestion[] = "The selected preset will be deleted.";
constexpr char kImportTooManyAlert[] = "Some are not able to be imported.";
// The most characters a prompt lets the user type for a name.
constexpr ai::int32 kPresetNameMaxChars = 255;

class PresetCtrlr {
public:
    // Runs the import dialog (which lists getNameFromImportPresetFile and hands the chosen rows
    // to importPresetToFile) and answers its modal code: 0 after OK, 1 after Cancel. The import
    // dialog's module installs it; while none is installed an import is answered as cancelled.
    using ImportDialogRunner = ai::int32 (*)(PresetCtrlr* controller);
    static ImportDialogRunner importDialogRunner;

    PresetCtrlr();
    ~PresetCtrlr();
    PresetCtrlr(const PresetCtrlr&) = delete;
    PresetCtrlr& operator=(const PresetCtrlr&) = delete;

    // The controller to serve from now on.
    void setParent(KelvaraCtrlr* controller);

    // The name list of the user presets of the user folder's file `fileName` or, without a name,
    // of the file at `path`; with neither, no list and 0. `*names` is null or a block the caller
    // frees. `flag` is not used.
    AIErr _setupPresetListEntry(const char* fileName, const char* path, _PresetName_** names, ai::uint32* count,
                                ai::uint8 flag);
    // Lists the parent's file again for the parent's menu and/or the preset dialog's table; a
    // listing failure shows "Preset File Error!", the steps run with an empty list and the
    // failure is answered.
    AIErr updateTheParentMenu_and_thePresetPanelTable(ai::uint8 menu, ai::uint8 table);
    // Reads the preset at the index into the record; a failure shows "Preset File Error!".
    AIErr LoadPresetData(ai::int16 presetIndex, void* record);
    // Asks the parent to load the preset at the index.
    AIErr _loadPresetData(ai::int16 presetIndex);
    // Prompts for a name (proposing "Preset #" and count + 1) and appends the parent's current
    // settings under it; the name goes into `name` (room for 256).
    AIErr _addPresetData(char* name, ai::int16 count);
    // Prompts for a name (proposing `name`) and rewrites the preset at the user index with the
    // parent's current settings under it; the final name comes back in `name`.
    AIErr _updatePresetData(char* name, ai::int16 index);
    // Asks for confirmation and deletes the presets at the user indexes.
    AIErr _deletePresetData(const ai::int16* indexes, ai::int16 count);
    // Moves the preset at `source` to user index `target`.
    AIErr _reorderPresetData(ai::int16 source, ai::int16 target);
    // Lets the user choose a folder and appends the presets at the indexes to its same-named
    // file; the first failure is shown and answered.
    AIErr _exportPresetToFile(const ai::int16* indexes, ai::int16 count);
    // Lets the user choose a folder, validates its same-named file and runs the import dialog.
    AIErr _importPresetFromFile();
    // The name list of the import file; a failure shows "Preset File Error!".
    AIErr getNameFromImportPresetFile(_PresetName_** names, ai::uint32* count);
    // Appends the presets at the indexes of the import file to the own file, at most importMax
    // of them ("Some are not able to be imported." when more are chosen).
    AIErr importPresetToFile(const ai::int16* indexes, ai::int16 count);

    NSObject* dialog = nullptr;   // the preset dialog's window controller while it runs
    KelvaraCtrlr* parent = nullptr;
    ImportFileSpecs importSpecs{}; // the import under way

private:
    // The parent's record, or null without a parent or record.
    void* parentRecord() const;
    // Shows the prompt and leaves the entered name, cut to a stored name, in `name`.
    AIErr promptForName(const char* message, const char* proposed, char* name);
    AIErr fLastImportResult = kNoErr; // what the last importPresetToFile answered
};
