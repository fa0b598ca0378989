// The shipped "Kelvara2_Default_Settings_US" preset files: one per kind, each a banner line and
// the blocks "Default Setting" and "Last Setting", every tag of the kind's record once, in the
// writer's order and text form, holding the kind's defaults.
//
// The files are read here with a reader of their own (the preset store is tested elsewhere), so
// a file that the store would still swallow (an LF line end, "7.2" for "7.200000", a tag twice)
// fails here first.
#include "core/KelvaraGlobals.h"
#include "presets/PresetFolders.h"
#include "support/PluginSuites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedFolder = fs::path(KV_SOURCE_DIR) / "resources" / "Kelvara2_Default_Settings_US";
const fs::path kBundledFolder = fs::path(KV_BUNDLE_DIR) / "Kelvara2_Default_Settings_US";

constexpr char kBanner[] = "<Kelvara v2.0 Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in 2016>";
constexpr std::size_t kBannerBytes = 70;
// Start-up copies a shipped file through a block of this many bytes, one of them its terminator.
constexpr std::size_t kMaxShippedFileBytes = 327679;
// A real is written with six decimals, so the text is within half a unit of the last one.
constexpr double kRealTextTolerance = 0.5e-6;

constexpr double kPi = 3.14159265358979323846;
double degrees(double d) { return d * kPi / 180.0; }

enum class Kind { Real, Boolean, Integer };

struct Tag {
    const char* tag;
    Kind kind;
    double value;
};

struct ShippedFile {
    const char* name;
    std::vector<Tag> tags; // in the order the kind's writer writes them
};

// The records' tags with their value types and defaults.
const std::vector<ShippedFile>& shippedFiles()
{
    static const std::vector<ShippedFile> files = {
        {"Kelvara2_PST_SmartRoundEffect.txt",
         {{"A", Kind::Real, 7.2}, {"B", Kind::Real, 3.6}, {"C", Kind::Real, degrees(170)},
          {"D", Kind::Boolean, 1}, {"E", Kind::Boolean, 0}, {"F", Kind::Boolean, 0}, {"G", Kind::Integer, 0}}},
        {"Kelvara2_PST_BlowEffect.txt",
         {{"A", Kind::Real, degrees(180)}, {"B", Kind::Real, 24}, {"C", Kind::Boolean, 0}, {"D", Kind::Real, 25},
          {"E", Kind::Boolean, 1}, {"F", Kind::Real, 25}, {"G", Kind::Real, 0.9}, {"H", Kind::Real, 1.0},
          {"I", Kind::Real, 0}, {"J", Kind::Integer, 0}}},
        {"Kelvara2_PST_BlurredPathPG.txt",
         {{"A", Kind::Integer, 2}, {"B", Kind::Real, -1.0}, {"C", Kind::Real, 0.5}, {"D", Kind::Integer, 1},
          {"E", Kind::Integer, 3}, {"J", Kind::Boolean, 1}, {"K", Kind::Boolean, 0}, {"L", Kind::Real, 1.0},
          {"M", Kind::Boolean, 1}, {"N", Kind::Boolean, 1}}},
        {"Kelvara2_PST_RotateMirrorPG.txt",
         {{"A", Kind::Integer, 8}, {"C", Kind::Real, -0.5}, {"D", Kind::Real, -0.5}, {"E", Kind::Boolean, 1},
          {"F", Kind::Integer, 0}, {"H", Kind::Boolean, 1}, {"I", Kind::Boolean, 1}, {"J", Kind::Real, 0},
          {"L", Kind::Boolean, 0}, {"M", Kind::Integer, 0}}},
        {"Kelvara2_PST_WallpaperPG.txt",
         {{"A", Kind::Integer, 9}, {"B", Kind::Integer, 1}, {"C", Kind::Integer, 0}, {"F", Kind::Real, 0},
          {"G", Kind::Real, 0}, {"H", Kind::Real, 1.0}, {"I", Kind::Real, 1.0}, {"J", Kind::Boolean, 1},
          {"K", Kind::Boolean, 0}, {"L", Kind::Integer, 0}, {"M", Kind::Integer, 0}, {"N", Kind::Integer, 0},
          {"O", Kind::Integer, 0}, {"P", Kind::Boolean, 0}, {"Q", Kind::Boolean, 0}}},
    };
    return files;
}

const char* const kRequiredBlocks[] = {"Default Setting", "Last Setting"};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Line {
    std::string tag, value;
};
struct Block {
    std::string name;
    std::vector<Line> lines;
};
struct Parsed {
    std::string banner, innerName;
    std::vector<Block> blocks;
    std::vector<std::string> faults;
};

// Splits a file the way the writer makes it: banner TAB name CR, then "$" TAB name CR blocks of
// tag TAB value CR lines. Anything else is a fault.
Parsed parse(const std::string& text)
{
    Parsed p;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        p.faults.push_back("byte-order mark");
    if (text.find('\n') != std::string::npos)
        p.faults.push_back("LF line end");
    if (text.find('\0') != std::string::npos)
        p.faults.push_back("NUL byte");
    if (text.empty() || text.back() != '\r')
        p.faults.push_back("last line not ended by CR");
    std::size_t pos = 0;
    std::vector<std::string> lines;
    while (pos < text.size()) {
        std::size_t end = text.find('\r', pos);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (lines.empty()) {
        p.faults.push_back("empty file");
        return p;
    }
    const std::string& head = lines.front();
    p.banner = head.substr(0, kBannerBytes);
    if (head.size() <= kBannerBytes || head[kBannerBytes] != '\t')
        p.faults.push_back("no TAB after the banner");
    else
        p.innerName = head.substr(kBannerBytes + 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            p.faults.push_back("line without TAB: " + line);
            continue;
        }
        if (line.compare(0, 2, "$\t") == 0) {
            p.blocks.push_back({line.substr(2), {}});
        } else if (p.blocks.empty()) {
            p.faults.push_back("field line before the first block: " + line);
        } else {
            if (line.find('\t', tab + 1) != std::string::npos)
                p.faults.push_back("second TAB in: " + line);
            p.blocks.back().lines.push_back({line.substr(0, tab), line.substr(tab + 1)});
        }
    }
    return p;
}

// The value text must be exactly what the kind's writer makes of the default, so that it also
// reads back to the default.
void expectValue(const std::string& where, const Tag& tag, const std::string& text)
{
    char formatted[64];
    switch (tag.kind) {
    case Kind::Real: {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        ASSERT_TRUE(!text.empty() && *end == '\0') << where << ": not a number: " << text;
        std::snprintf(formatted, sizeof formatted, "%.6f", value);
        EXPECT_EQ(text, formatted) << where << ": not in the writer's six-decimal form";
        EXPECT_NEAR(value, tag.value, kRealTextTolerance) << where;
        break;
    }
    case Kind::Boolean:
        EXPECT_EQ(text, tag.value != 0 ? "1" : "0") << where;
        break;
    case Kind::Integer:
        std::snprintf(formatted, sizeof formatted, "%d", static_cast<int>(tag.value));
        EXPECT_EQ(text, formatted) << where;
        break;
    }
}

} // namespace

TEST(ShippedPresets, FolderHoldsExactlyThePresetFiles)
{
    std::set<std::string> expected;
    for (const char* const* name = gPresetFileName; **name; ++name)
        expected.insert(*name);
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(kShippedFolder))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
    for (const ShippedFile& file : shippedFiles())
        EXPECT_EQ(expected.count(file.name), 1u) << file.name << " is not a preset file of the store";
}

TEST(ShippedPresets, EachFileHoldsBothBlocksWithTheRecordsDefaults)
{
    for (const ShippedFile& file : shippedFiles()) {
        SCOPED_TRACE(file.name);
        const std::string text = readFile(kShippedFolder / file.name);
        EXPECT_LE(text.size(), kMaxShippedFileBytes);
        const Parsed parsed = parse(text);
        for (const std::string& fault : parsed.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(parsed.banner, kBanner);
        EXPECT_EQ(parsed.innerName, file.name);
        ASSERT_EQ(parsed.blocks.size(), std::size(kRequiredBlocks)) << "blocks other than the required two";
        for (std::size_t b = 0; b < parsed.blocks.size(); ++b) {
            const Block& block = parsed.blocks[b];
            EXPECT_EQ(block.name, kRequiredBlocks[b]);
            ASSERT_EQ(block.lines.size(), file.tags.size()) << block.name << ": every tag once";
            for (std::size_t i = 0; i < file.tags.size(); ++i) {
                const Tag& tag = file.tags[i];
                const std::string where = block.name + " tag " + tag.tag;
                EXPECT_EQ(block.lines[i].tag, tag.tag) << block.name << " line " << i << ": tag order";
                expectValue(where, tag, block.lines[i].value);
            }
        }
    }
}

TEST(ShippedPresets, StoresBannerCheckTakesThemAsCurrent)
{
    kvtest::PluginGlobals globals;
    for (const ShippedFile& file : shippedFiles()) {
        globals->presetBannerKind = 0;
        EXPECT_EQ(checkPresetFile((kShippedFolder / file.name).string().c_str()), 0) << file.name;
        EXPECT_EQ(globals->presetBannerKind, kCurrentBannerKind) << file.name;
    }
}

TEST(ShippedPresets, BundleShipsTheSameFiles)
{
    for (const ShippedFile& file : shippedFiles())
        EXPECT_EQ(readFile(kBundledFolder / file.name), readFile(kShippedFolder / file.name)) << file.name;
}
