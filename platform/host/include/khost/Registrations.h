// What the plug-in registered with the headless host, as plain records.
//
// The host keeps these for the plug-in's run and answers its later calls from them; tests and
// `kelvara-host info` read them. Handles given to the plug-in are ids naming a record here.
#pragma once

#include "AITypes.h"

#include <string>
#include <vector>

namespace khost {

struct MenuGroupRecord {
    std::string name;
    ai::int32 options = 0;
    std::string nearGroup;  // AddMenuGroup's neighbour ("Window Utilities")
    std::string parentItem; // key of the item a submenu group hangs under, else empty
};

// UpdateMenuItemAutomatically's conditions (0 = no condition).
struct MenuAutoUpdate {
    bool set = false;
    ai::int32 action = 0, ifInArtwork = 0, ifNotInArtwork = 0, ifSelected = 0, ifNotSelected = 0,
              ifTrue = 0, ifNotTrue = 0;
};

enum class MenuItemKind { Plain, Filter, LiveEffect };

struct MenuItemRecord {
    MenuItemKind kind = MenuItemKind::Plain;
    std::string key;   // AddMenuItem's key; the filter's or effect's registered name
    std::string group; // the menu group; a filter's or effect's category
    std::string text;  // "-" is a separator
    ai::int32 options = 0;
    bool separator = false;
    bool checked = false;
    bool enabled = true;
    MenuAutoUpdate autoUpdate;
};

struct ToolRecord {
    ai::int16 number = 0; // in order of addition, from 0
    std::string name, title, tooltip;
    ai::int32 helpID = 0, lightIconID = 0, darkIconID = 0;
    ai::int16 sameGroupAs = -2, sameToolsetAs = -2;
    ai::int32 iconType = 0; // CC 2019 and 2020 only
    ai::int32 options = 0;
    int group = 0;   // index of its tool group, in order of creation
    int toolset = 0; // index of its toolset, in order of creation; a toolset shows its first tool
};

struct FilterRecord {
    std::string name, category, title;
    ai::int32 options = 0;
    std::size_t menuItem = 0; // index into the menu items
};

struct LiveEffectRecord {
    std::string name, title;
    ai::int32 majorVersion = 0, minorVersion = 0, prefersAsInput = 0, styleFilterFlags = 0;
    std::vector<std::size_t> menuItems; // indexes into the menu items
};

struct PluginGroupRecord {
    std::string name, description, defaultArtName;
    ai::int32 majorVersion = 0, minorVersion = 0, options = 0;
};

struct ActionKeyRecord {
    ai::uint32 key = 0;
    std::string label;
    ai::uint32 valueType = 0; // 'bool', 'real'
    bool shown = false;
};

struct ActionEventRecord {
    std::string event, localizedName;
    ai::int32 version = 0;
    std::vector<ActionKeyRecord> keys;
};

struct AnnotatorRecord {
    std::string name;
    bool active = true; // annotators start active
};

struct NotifierRecord {
    std::string owner, type;
};

struct Registrations {
    std::vector<MenuGroupRecord> menuGroups;
    std::vector<MenuItemRecord> menuItems;
    std::vector<ToolRecord> tools;
    std::vector<FilterRecord> filters;
    std::vector<LiveEffectRecord> liveEffects;
    std::vector<PluginGroupRecord> pluginGroups;
    std::vector<ActionEventRecord> actionEvents;
    std::vector<AnnotatorRecord> annotators;
    std::vector<NotifierRecord> notifiers;
};

} // namespace khost
