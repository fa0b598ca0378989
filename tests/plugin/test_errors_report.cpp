// zlk::report_error: the alert text shown for a code, read from the host's alert record.
#include "support/PluginSuites.h"

#include "core/ErrorReport.h"
#include "khost/Testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps test processes that run at the same time out of each other's directories.
// Leftovers of an earlier process with the same id are removed, and the directory itself is not
// created here.
std::string tempRoot()
{
    auto dir = std::filesystem::temp_directory_path() / ("kv-errors-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

const std::string kMemory = "The filter cannot complete because there isn\u2019t enough memory (RAM) available.";

TEST(ErrorReport, AlertTextPerCode)
{
    khost::HostConfig config;
    config.root = tempRoot();
    config.bundle = ""; // host-only: the plug-in's routines run in this process
    khost::Host host(config);
    kvtest::PluginSuites suites(host.basicSuite());
    ASSERT_EQ(suites.status(), 0);

    struct Case {
        const char* name;
        AIErr code;
        const char* expected; // null: nothing shown
    };
    // The rows of cases hold bare char pointers, so these strings must be named locals that
    // outlive the loop; the c_str() of a temporary would dangle.
    const std::string memory108 = kMemory + "\n-108", memory271 = kMemory + "\n271";
    const Case cases[] = {
        {"no error", 0, nullptr},
        {"cancelled quietly", 'STOP', nullptr},
        {"four-character code", '!sel', "You must select a path first.\n!sel"},
        {"negative small number", -108, memory108.c_str()},
        {"positive small number", 271, memory271.c_str()},
        {"empty message", 'AqsF', "Unknown error.\nAqsF"},
        {"no row", 'Cncl', "Unknown error.\nCncl"},
        {"no row, the store's -1", -1, "Unknown error.\n-1"},
        {"upper half all ones", static_cast<AIErr>(0xFFFF0000u), "Unknown error.\n-65536"},
        {"upper half all zeros", 0x0000FFFF, "Unknown error.\n65535"},
        {"just outside the decimal range, unprintable", 0x00010000, "Unknown error.\n????"},
        {"document", 'DOC?', "Document not found\nDOC?"},
        {"the last row", 'xxxx', "Unknown error.\nxxxx"},
        {"shared message, second row", '!exP', "File not found\n!exP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's alert list grows from case to case, so each case is judged by the growth
        // since this count.
        std::size_t before = host.alerts().size();
        zlk::report_error(c.code);
        if (!c.expected) {
            EXPECT_EQ(host.alerts().size(), before);
            continue;
        }
        ASSERT_EQ(host.alerts().size(), before + 1);
        const khost::Question& shown = host.alerts().back().question;
        EXPECT_EQ(shown.kind, khost::QuestionKind::Alert);
        EXPECT_EQ(shown.text, c.expected);
    }
}

TEST(ErrorReport, EveryMessageFitsTheAlert)
{
    // The message part holds at most 239 bytes; none of the table's may be cut.
    for (const zlk::ErrorMessage* row = zlk::zlkError; row->code != 0; ++row) {
        std::string text = zlk::error_text(row->code);
        // The code follows the last newline, so cutting there leaves the whole message even if it
        // has line breaks of its own.
        std::string message = text.substr(0, text.rfind('\n'));
        EXPECT_LE(message.size(), 239u);
        // An empty message is replaced by "Unknown error.", so such a row is held to the length
        // limit alone.
        if (row->message[0]) {
            EXPECT_EQ(message, row->message);
        }
    }
}

} // namespace
