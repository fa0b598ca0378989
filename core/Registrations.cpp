// The host registrations of start-up (see the header).
#include "core/Registrations.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "core/StringUtils.h"

#include "IAIUnicodeString.h"

#include <cstdio>
#include <cstring>
#include <string>

// Registers the plug-in's plugin groups, menu, filters, live effects, annotator and notifiers with
// the host during start-up. Constant tables drive the loops, and one index serves a table row, its
// rows in parallel tables and the handle slot in the globals block, so reordering one table means
// reordering its partners. The routines write through `g`, so initGlobals must have run before
// them. Each stops at its first failing host call without undoing earlier registrations;
// StartupPlugin turns that code into a failed start-up.
const char* const KelvaraPGNameStr[] = {
    "Kelvara Live Blurred Path", "Kelvara Live Rotate Mirror", "Kelvara Live Wallpaper", "",
};

// The leading entries follow the plugin-group order, because initPluginGroups also builds the
// default art names from them. The "-" entry takes an index like any other, so removing it would
// shift the handle and key of "Help".
const char* const KelvaraMenuItemStr[] = {
    "Live Blurred Path", "Live Rotate Mirror", "Live Wallpaper (Crystalline Pattern)", "Show Panel", "-", "Help", "",
};

// An empty category ends the addFilters loop, so the last row must stay empty.
const FilterMenuRow filterMenuStr[] = {
    {"Kelvara2", "Smart Rounding..."},
    {"Kelvara2", "Smart Rounding (Selected Corners)..."},
    {"", ""},
};

// Row n names the filter whose menu text is row n of filterMenuStr. The loop tests only
// filterMenuStr for its end, so a row added there needs one here too.
const FilterMenuRow filterNameStr[] = {
    {"Kelvara2", "Zelk Smart Rounding Filter"},
    {"Kelvara2", "Zelk Smart Rounding Filter Selected Corners"},
    {"", ""},
};

const EffectMenuRow effectMenuStr[] = {
    {"Kelvara2", "Kelvara", "Smart Rounding...", "Kelvara2 Smart Rounding..."},
    {"Kelvara2", "Kelvara2_Blowing", "Blowing...", "Kelvara2 Blowing..."},
    {"", "", "", ""},
};

// Parallel to effectMenuStr but without an end row: a new effect needs its flag added here, or
// addLiveEffects reads past the array.
const ai::int16 KV5_StyleFilterFlags[] = {1, 2};

namespace {

// Registered plugin-group names are the base name less its "Live " and " ver2 " around it.
constexpr const char* kPGRegisteredName[kPluginGroupCount] = {
    "Kelvara Blurred Path ver2 ", "Kelvara Rotate Mirror ver2 ", "Kelvara Wallpaper ver2 ",
};
constexpr char kPGVersionSuffix[] = " ver2 ";
constexpr char kPGDefaultArtNamePrefix[] = "Kelvara2: ";
constexpr ai::int32 kPGMajorVersion = 1, kPGMinorVersion = 0;
// Live Blurred Path and Live Rotate Mirror take option 4; Live Wallpaper none.
constexpr ai::int32 kPGOptions[kPluginGroupCount] = {4, 4, 0};

constexpr char kHostMenuGroupNear[] = "Window Utilities";
constexpr ai::int32 kMenuGroupOptionsFirst = 3, kMenuGroupOptionsAgain = 4;
constexpr char kKelvaraMenuItemKey[] = "Kelvara2_Gr";
constexpr char kKelvaraMenuItemText[] = "Kelvara2";
constexpr ai::int32 kSubMenuOptions = 0;

// The filters' menu items are enabled by the host only while a path is selected.
constexpr ai::int32 kAutoUpdateEnable = 1, kSelectedPathKind = 2, kNoCondition = 0;
constexpr ai::int32 kFilterOptions = 0;

constexpr ai::int32 kEffectMajorVersion = 1, kEffectMinorVersion = 0;
constexpr ai::int32 kEffectPrefersAsInput = 7;
constexpr ai::int32 kEffectMenuOptions = 0;

// The null test comes first, so a null entry ends a table without being dereferenced.
bool isEnd(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

} // namespace

// Registers each kind and then names its art, in that order because the naming call needs the
// handle that the registration has just stored.
AIErr initPluginGroups(SPInterfaceMessage* message)
{
    for (int kind = 0; kind < kPluginGroupCount; ++kind) {
        // The string must be a named local: `data` holds only its c_str() pointer, which has to
        // stay valid through the host call below.
        std::string description = std::string(KelvaraPGNameStr[kind]) + kPGVersionSuffix;
        AIAddPluginGroupData data{kPGMajorVersion, kPGMinorVersion, description.c_str()};
        if (AIErr err = sAIPluginGroup->AddAIPluginGroup(message->d.self, kPGRegisteredName[kind], &data,
                                                         kPGOptions[kind], &g->pgHandles[kind]))
            return err;
        // Kind 0 gives "Kelvara2: Live Blurred Path". Building the host string can throw
        // ai::Error, which passes through here to the catch in StartupPlugin.
        ai::UnicodeString artName(std::string(kPGDefaultArtNamePrefix) + KelvaraMenuItemStr[kind]);
        if (AIErr err = sAIPluginGroup->SetPluginGroupDefaultArtName(g->pgHandles[kind], artName.getInternal()))
            return err;
    }
    return kNoErr;
}

// Builds the menu from the outside in: the group, the "Kelvara2" item inside it, a submenu hung on
// that item, then the submenu's entries. Each level names or uses the one before it, so the steps
// can't be swapped.
AIErr addMenu(SPInterfaceMessage* message)
{
    AIMenuGroup group = nullptr;
    if (AIErr err = sAIMenu->AddMenuGroup(kKelvaraMenuGroupName, kMenuGroupOptionsFirst, kHostMenuGroupNear, &group))
        return err;

    ai::UnicodeString itemText(kKelvaraMenuItemText);
    AIPlatformAddMenuItemDataUS itemData{kKelvaraMenuGroupName, itemText.getInternal()};
    AIMenuItemHandle parent = nullptr;
    if (AIErr err = sAIMenu->AddMenuItem(message->d.self, kKelvaraMenuItemKey, &itemData, kMenuItemWantsUpdateOption,
                                         &parent))
        return err;
    AIMenuGroup subMenu = nullptr;
    if (AIErr err = sAIMenu->AddMenuGroupAsSubMenu(kKelvaraSubMenuGroupName, kSubMenuOptions, parent, &subMenu))
        return err;

    // Two limits apply: kMenuItemCount bounds the handle slots used, and the empty entry ends the
    // texts.
    for (int i = 0; i < kMenuItemCount && !isEnd(KelvaraMenuItemStr[i]); ++i) {
        char key[32];
        // The key comes from the index, not the text: entry 3, "Show Panel", gets "Kelvara2_03".
        // Inserting an entry therefore changes the keys of those after it.
        std::snprintf(key, sizeof(key), "Kelvara2_%02d", i);
        ai::UnicodeString text(KelvaraMenuItemStr[i]);
        AIPlatformAddMenuItemDataUS data{kKelvaraSubMenuGroupName, text.getInternal()};
        if (AIErr err = sAIMenu->AddMenuItem(message->d.self, key, &data, kMenuItemWantsUpdateOption,
                                             &g->menuItems[i]))
            return err;
    }

    if (AIErr err = sAIMenu->AddMenuGroup(kKelvaraMenuGroupName, kMenuGroupOptionsAgain, kHostMenuGroupNear, &group))
        return err;
    g->pgPanelKind = kNoPGKind;
    return kNoErr;
}

// For each row, converts the two menu texts to length-prefixed form, adds the filter under its
// name from filterNameStr, then fetches the menu item the host made for it to set when it is
// enabled.
AIErr addFilters(SPInterfaceMessage* message)
{
    int count = 0;
    for (; count < kMaxFilters && !isEnd(filterMenuStr[count].category); ++count) {
        // Length-prefixed copies: one byte more than the text for the length.
        char category[kMaxPStringLength + 2], title[kMaxPStringLength + 2];
        // snprintf can leave one character more than kMaxPStringLength, so a text that is too long
        // still reaches SUctopstr as too long and is refused there, instead of being registered
        // cut short.
        std::snprintf(category, sizeof(category), "%s", filterMenuStr[count].category);
        std::snprintf(title, sizeof(title), "%s", filterMenuStr[count].title);
        const unsigned char* pCategory = SUctopstr(category);
        const unsigned char* pTitle = SUctopstr(title);
        // SUctopstr converts in place: "Kelvara2" becomes the byte 8 followed by its eight
        // characters. The buffers are no longer null-terminated and must not be used as C strings
        // from here on.
        if (!pCategory || !pTitle)
            return kBadParameterErr;
        PlatformAddFilterData data{pCategory, pTitle};
        if (AIErr err = sAIFilter->AddFilter(message->d.self, filterNameStr[count].title, &data, kFilterOptions,
                                             &g->filterHandles[count]))
            return err;
        AIMenuItemHandle item = nullptr;
        if (AIErr err = sAIFilter->GetFilterMenuItem(g->filterHandles[count], &item))
            return err;
        if (AIErr err = sAIMenu->UpdateMenuItemAutomatically(item, kAutoUpdateEnable, kNoCondition, kNoCondition,
                                                             kSelectedPathKind, kNoCondition, kNoCondition,
                                                             kNoCondition))
            return err;
        // Raised only after all the calls for this filter succeed, so the count never includes a
        // filter whose set-up failed halfway.
        g->filterCount = count + 1;
    }
    return kNoErr;
}

// Adds each effect and then its menu item, which needs the new effect's handle. The same
// `row.name` goes to both calls.
AIErr addLiveEffects(SPInterfaceMessage* message)
{
    for (int i = 0; i < kMaxLiveEffects && !isEnd(effectMenuStr[i].category); ++i) {
        const EffectMenuRow& row = effectMenuStr[i];
        AILiveEffectData data{message->d.self,      row.name,
                              row.effectTitle,      kEffectMajorVersion,
                              kEffectMinorVersion,  kEffectPrefersAsInput,
                              KV5_StyleFilterFlags[i]};
        if (AIErr err = sAILiveEffect->AddLiveEffect(&data, &g->liveEffectHandles[i]))
            return err;
        // Both strings must outlive the AddLiveEffectMenuItem call, since `menu` is built from
        // their internal references.
        ai::UnicodeString category(row.category), title(row.menuTitle);
        AddLiveEffectMenuData menu{category.getInternal(), title.getInternal(), kEffectMenuOptions};
        AIMenuItemHandle item = nullptr;
        if (AIErr err = sAILiveEffect->AddLiveEffectMenuItem(g->liveEffectHandles[i], row.name, &menu, &item))
            return err;
        // As with the filters, an effect counts only once its menu item exists too.
        g->liveEffectCount = i + 1;
    }
    return kNoErr;
}

// Host failures are thrown by check_ai_error and turned back into codes here, so callers see an
// ordinary error return; any other exception becomes kCantHappenErr.
ASErr KelvaraPlugin::AddAnnotator(SPInterfaceMessage* message)
{
    try {
        ai::check_ai_error(sAIAnnotator->AddAnnotator(message->d.self, kKelvaraAnnotatorName, &g->annotator));
        // The readout shows only while a tool drags.
        ai::check_ai_error(sAIAnnotator->SetAnnotatorActive(g->annotator, false));
        return kNoErr;
    } catch (const ai::Error& e) {
        return e.code();
    } catch (...) {
        return kCantHappenErr;
    }
}

ASErr KelvaraPlugin::AddNotifiers(SPInterfaceMessage* message)
{
    // Pairs each notifier type with the address that receives its handle. NotifyPanels tells
    // messages apart by comparing these handles, so a wrong pairing would send an event to the
    // wrong branch. The selection handle lives in the globals block, the others in the plug-in
    // object.
    const struct {
        const char* type;
        AINotifierHandle* handle;
    } notifiers[] = {
        {kAIApplicationStartedNotifier, &appStartedNotifier},
        {kAIApplicationShutdownNotifier, &appShutdownNotifier},
        {kAIDocumentRulerUnitChangedNotifier, &rulerUnitsNotifier},
        {kAIArtSelectionChangedNotifier, &g->selectionNotifier},
        {kKelvaraInternalNotifier, &internalNotifier},
        {kAIDocumentOpenedNotifier, &docOpenedNotifier},
        {kAIDocumentClosedNotifier, &docClosedNotifier},
        {kAIDocumentChangedNotifier, &docChangedNotifier},
        {kAIArtPatternChangedNotifier, &patternChangedNotifier},
    };
    // A failure leaves the remaining handles unwritten, while the notifiers added before it stay
    // registered.
    for (const auto& notifier : notifiers)
        if (AIErr err = sAINotifier->AddNotifier(message->d.self, kKelvaraNotifierOwner, notifier.type, notifier.handle))
            return err;
    return kNoErr;
}
