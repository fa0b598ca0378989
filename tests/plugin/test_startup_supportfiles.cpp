// The shipped settings folder and the user settings folder at start-up: without the shipped
// folder the plug-in still loads but its gated handlers refuse work; with it, the user folder is
// made and filled, and a user preset file that fails the banner check is kept, not lost.
#include "support/BundleHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Compared as a whole string with what the host records, so it must match the plug-in's text to
// the last character.
constexpr char kMissingFilesAlert[] =
    "Unable to find a part of necessary files for Kelvara 2. Please refer the manual and re-install the plug-in.";
// The opening text of a current preset file. The tests look for it at position 0 of the copied
// files and put it at the head of the user file that must pass the check.
constexpr char kCurrentBanner[] = "<Kelvara v2.0 Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in 2016>";
// The files expected in the user folder after a first start, each under the same name as in the
// shipped folder.
const char* const kPresetFiles[] = {"Kelvara2_PST_SmartRoundEffect.txt", "Kelvara2_PST_BlowEffect.txt",
                                    "Kelvara2_PST_BlurredPathPG.txt", "Kelvara2_PST_RotateMirrorPG.txt",
                                    "Kelvara2_PST_WallpaperPG.txt"};

// Reads in binary so that the bare carriage returns in preset files come back unchanged. A file
// that cannot be opened gives an empty string and no error, so two missing files would compare
// equal.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content of the file. The parent folder must exist already, which is why the
// tests create the user folder first. The stream closes on return, so the text is on disk before
// the host starts.
void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string joinErrors(const std::vector<std::string>& errors)
{
    std::string all;
    for (const std::string& e : errors)
        all += e + "\n";
    return all;
}

// The built bundle copied alone into a folder of its own, so that no settings lie beside it.
std::string bundleWithoutSettings(const std::string& root)
{
    // The copy goes beside the root and not inside it: a root of work/run gives work/run-lonely,
    // with the bundle in it under its own name.
    fs::path source = khost::defaultBundlePath();
    fs::path lonely = fs::path(root).parent_path() / (fs::path(root).filename().string() + "-lonely");
    // Clears what an earlier run left. The recursive copy below does not overwrite, so existing
    // files would make it throw.
    fs::remove_all(lonely);
    fs::create_directories(lonely);
    fs::copy(source, lonely / source.filename(), fs::copy_options::recursive);
    return (lonely / source.filename()).string();
}

// Where the plug-in's user folder lies under a host root. Tests use it both to plant files before
// start-up and to look at the result afterwards.
fs::path userSettingsFolder(const std::string& root)
{
    return fs::path(root) / "Folders" / "16" / "Kelvara2 User Settings";
}

// The shipped settings lie next to the bundle, not inside it, so copying the bundle elsewhere is
// enough to hide them.
fs::path shippedFolder()
{
    return fs::path(khost::defaultBundlePath()).parent_path() / "Kelvara2_Default_Settings_US";
}

// Points the host at the bundle copy without settings. It prepares only the configuration; each
// test makes its own host from it, after any changes it needs.
class WithoutShippedSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = kvtest::bundleConfig();
        config.bundle = bundleWithoutSettings(config.root);
    }
    khost::HostConfig config;
};

// Registration must not depend on the settings: the counts are those of a full start, and the
// missing folder causes no alert until a gated handler is used.
TEST_F(WithoutShippedSettings, StartsAndRegistersEverything)
{
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    const khost::Registrations& r = host.registrations();
    EXPECT_EQ(r.tools.size(), 28u);
    EXPECT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.liveEffects.size(), 2u);
    EXPECT_EQ(r.pluginGroups.size(), 3u);
    EXPECT_EQ(r.annotators.size(), 1u);
    EXPECT_EQ(r.notifiers.size(), 10u);
    EXPECT_EQ(r.actionEvents.size(), 1u);
    EXPECT_TRUE(host.alerts().empty()) << "start-up itself shows nothing";
    EXPECT_FALSE(fs::exists(userSettingsFolder(config.root))) << "no user folder without the shipped one";
    EXPECT_EQ(host.shutdown(), 0);
    // Checked after shutdown, when every block the plug-in took from the host must have been given
    // back.
    EXPECT_EQ(host.liveBlocks(), 0u);
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

// Sends one message after another to a single running host and checks two things for each: the
// answer, and whether exactly one alert appeared. Refusal takes two forms: commands and parameter
// requests answer 'STOP' with the alert, while cursor and mouse messages answer 0 and stay silent.
TEST_F(WithoutShippedSettings, GatedHandlersRefuseWork)
{
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    ASSERT_FALSE(host.registrations().tools.empty());
    ASSERT_FALSE(host.registrations().filters.empty());
    ASSERT_FALSE(host.registrations().liveEffects.empty());

    // The send functions capture the host and the message structures by reference, so they run
    // only when called in the loop and see the structures as reset there.
    struct Case {
        const char* name;
        std::function<AIErr()> send;
        AIErr answer;
        bool alert;
    };
    AIFilterMessage filter{};
    AILiveEffectEditParamMessage effect{};
    DoActionMessage action{};
    const Case cases[] = {
        {"menu command", [&] { return host.menu("Help"); }, 'STOP', true},
        {"tool selection", [&] { return host.selectTool(host.registrations().tools[9].name); }, 'STOP', true},
        {"cursor tracking", [&] { return host.toolMessage("AI Track Cursor"); }, 0, false},
        {"mouse down", [&] { return host.toolMessage("AI Mouse Down"); }, 0, false},
        {"mouse drag", [&] { return host.toolMessage("AI Mouse Drag"); }, 0, false},
        {"mouse up", [&] { return host.toolMessage("AI Mouse Up"); }, 0, false},
        {"edit options", [&] { return host.toolMessage("AI Edit Options"); }, 0, false},
        {"deselect runs", [&] { return host.toolMessage("AI Deselect"); }, 0, false},
        {"filter parameters",
         [&] { return host.send("AI Filter", "AI Get Parameters", &filter.d); }, 'STOP', true},
        {"filter run is not gated", [&] { return host.send("AI Filter", "AI Go", &filter.d); }, 0, false},
        {"effect parameters",
         [&] { return host.send("AI Live Effect", "AI Live Effect Edit Parameters", &effect.d); }, 'STOP', true},
        {"action", [&] { return host.send("Action Manager", "Do Action", &action.d); }, 'STOP', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share these structures, so they are cleared each time to keep a handler's
        // writes from reaching the next case.
        filter = {};
        filter.filter = nullptr;
        effect = {};
        action = {};
        // Alerts pile up over the whole test, so each case measures the growth from here and not
        // the total.
        std::size_t before = host.alerts().size();
        AIErr answer = c.send();
        EXPECT_EQ(answer, c.answer) << kvtest::codeName(answer);
        if (c.alert) {
            // An ASSERT, because the lines below read back() and need the new alert to be there.
            ASSERT_EQ(host.alerts().size(), before + 1);
            EXPECT_EQ(host.alerts().back().question.kind, khost::QuestionKind::Alert);
            EXPECT_EQ(host.alerts().back().question.text, kMissingFilesAlert);
        } else {
            EXPECT_EQ(host.alerts().size(), before);
        }
    }

    // Opening a document shows the alert too, and answers 'EPN '.
    std::size_t before = host.alerts().size();
    // The notifier's answer does not come back from this call, so it is looked up in the host's
    // records below.
    host.notify("AI Document Opened Notifier");
    ASSERT_EQ(host.alerts().size(), before + 1);
    EXPECT_EQ(host.alerts().back().question.text, kMissingFilesAlert);
    // Without this flag the loop would pass even if the plug-in had received no such notification.
    bool answered = false;
    for (const khost::NotificationRecord& n : host.notifications())
        if (n.type == "AI Document Opened Notifier" && n.receiver == "Zelk_Kelvara2_Plugin") {
            // A notification record holds only an index into the message list; the answer is
            // stored with the message.
            EXPECT_EQ(host.messages()[n.messageIndex].answer, 'EPN ');
            answered = true;
        }
    EXPECT_TRUE(answered);

    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_EQ(host.liveBlocks(), 0u);
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

TEST(UserSettingsFolder, MadeAndFilledFromTheShippedFiles)
{
    khost::HostConfig config = kvtest::bundleConfig();
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    fs::path user = userSettingsFolder(config.root);
    ASSERT_TRUE(fs::is_directory(user));
    // Made with mode 0775, less what the process's umask takes away.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022, 0775 becomes 0755. Masking with perms::all drops the set-id and sticky
    // bits, so only the ordinary permission bits are compared.
    EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms(0775 & ~mask));
    for (const char* name : kPresetFiles) {
        SCOPED_TRACE(name);
        std::string copy = readFile(user / name);
        EXPECT_EQ(copy, readFile(shippedFolder() / name));
        // Also rules out that the comparison above passed on two empty reads.
        EXPECT_EQ(copy.rfind(kCurrentBanner, 0), 0u);
    }
    EXPECT_TRUE(host.alerts().empty());
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

// A folder that already exists is completed file by file: the valid file keeps its content, and
// one that was absent is still copied from the shipped folder.
TEST(UserSettingsFolder, ValidUserFilesAreKept)
{
    khost::HostConfig config = kvtest::bundleConfig();
    fs::path user = userSettingsFolder(config.root);
    fs::create_directories(user);
    // A user file with the user's own presets: the banner check passes, so it stays as it is.
    const std::string mine = std::string(kCurrentBanner) + "\tKelvara2_PST_BlowEffect.txt\r$\tDefault Setting\r" +
                             "$\tLast Setting\r$\tMy Spikes\rA\t1.0\r";
    writeFile(user / "Kelvara2_PST_BlowEffect.txt", mine);
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    EXPECT_EQ(readFile(user / "Kelvara2_PST_BlowEffect.txt"), mine);
    EXPECT_EQ(readFile(user / "Kelvara2_PST_SmartRoundEffect.txt"),
              readFile(shippedFolder() / "Kelvara2_PST_SmartRoundEffect.txt"));
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

// The rejected file must move aside under a free name. Since .bak is taken, the damaged text goes
// to .bak1, the older backup stays as it was, and the shipped file takes the original name.
TEST(UserSettingsFolder, InvalidUserFileIsKeptUnderABackupName)
{
    khost::HostConfig config = kvtest::bundleConfig();
    fs::path user = userSettingsFolder(config.root);
    fs::create_directories(user);
    const std::string damaged = "<Kelvara v1.0 damaged>\t$\tMy only preset\r";
    writeFile(user / "Kelvara2_PST_WallpaperPG.txt", damaged);
    writeFile(user / "Kelvara2_PST_WallpaperPG.txt.bak", "an older backup");
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    EXPECT_EQ(readFile(user / "Kelvara2_PST_WallpaperPG.txt"),
              readFile(shippedFolder() / "Kelvara2_PST_WallpaperPG.txt"));
    EXPECT_EQ(readFile(user / "Kelvara2_PST_WallpaperPG.txt.bak"), "an older backup");
    EXPECT_EQ(readFile(user / "Kelvara2_PST_WallpaperPG.txt.bak1"), damaged);
    // The temporary copy must not remain once the shipped file is in place.
    EXPECT_FALSE(fs::exists(user / "Kelvara2_PST_WallpaperPG.txt.new"));
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

// When the replacement cannot be prepared, the rejected file must stay under its own name with its
// content unchanged, and start-up must still succeed.
TEST(UserSettingsFolder, FailedCopyLeavesTheOldFileWhole)
{
    khost::HostConfig config = kvtest::bundleConfig();
    fs::path user = userSettingsFolder(config.root);
    fs::create_directories(user);
    const std::string damaged = "not a preset file at all";
    writeFile(user / "Kelvara2_PST_BlurredPathPG.txt", damaged);
    // The temporary copy cannot be made where a folder of its name stands.
    fs::create_directories(user / "Kelvara2_PST_BlurredPathPG.txt.new");
    khost::Host host(config);
    ASSERT_EQ(host.start(), 0);
    EXPECT_EQ(readFile(user / "Kelvara2_PST_BlurredPathPG.txt"), damaged);
    // A backup here would mean that the old file had been moved or copied although nothing could
    // replace it.
    EXPECT_FALSE(fs::exists(user / "Kelvara2_PST_BlurredPathPG.txt.bak"));
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

} // namespace
