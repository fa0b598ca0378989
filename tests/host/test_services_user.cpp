// The user suite's people-facing side: alerts answered by the scripted responder, the warning
// that can be told not to show again, input and folder prompts, cursors, the display scale and
// the idle duty.
#include "host/test_services_fixture.h"

#include "platform/host/src/services/ServiceControls.h"

#include <string>

namespace {

using svctest::ServicesTest;

// The optional parts come in a fixed order, so a test that needs only a later one passes {} for
// those before it.
khost::Answer answer(const char* button, std::string text = {}, std::string path = {}, bool dontShow = false)
{
    khost::Answer a;
    a.button = button;
    a.text = std::move(text);
    a.path = std::move(path);
    a.dontShowAgain = dontShow;
    return a;
}

class UserTest : public ServicesTest {
protected:
    // The lambda keeps its own copy of the answer and gives it to every question until the next
    // respond, whatever kind of question is asked.
    void respond(khost::Answer a)
    {
        host.setResponder([a](const khost::Question&) { return a; });
    }
};

TEST_F(UserTest, AlertsAreRecordedAndAnswered)
{
    ASSERT_EQ(user->MessageAlert(str("Nothing selected.")), 0);
    ASSERT_EQ(host.alerts().size(), 1u);
    EXPECT_EQ(host.alerts()[0].question.kind, khost::QuestionKind::Alert);
    EXPECT_EQ(host.alerts()[0].question.text, "Nothing selected.");

    // 7 counts as true, so the check for false below passes only if the call really writes the
    // answer.
    AIBoolean ok = 7;
    ASSERT_EQ(user->OKCancelAlert(str("Replace?"), true, &ok), 0);
    EXPECT_FALSE(ok) << "without a responder a question is cancelled";
    respond(answer("OK"));
    ASSERT_EQ(user->OKCancelAlert(str("Replace?"), false, &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(host.alerts().back().question.kind, khost::QuestionKind::OkCancel);
    // The address of a local was never handed out as a string handle, so it must be refused
    // instead of read.
    EXPECT_EQ(user->MessageAlert(reinterpret_cast<AIUStr>(&ok)), kBadHandleErr);
}

// The count of alerts tells whether a warning was shown: a suppressed one still returns 0 but adds
// nothing to the log. It goes 2 while unticked, 3 with the tick, stays at 3 for the same key, then
// 4 for another key and 5 once the preference is cleared.
TEST_F(UserTest, AWarningTickedOnceIsNotShownAgain)
{
    respond(answer("OK"));
    ASSERT_EQ(user->WarningAlert(str("Careful"), "kv.careful"), 0);
    ASSERT_EQ(user->WarningAlert(str("Careful"), "kv.careful"), 0);
    EXPECT_EQ(host.alerts().size(), 2u) << "not ticked: shown every time";
    EXPECT_EQ(host.alerts()[0].question.dontShowKey, "kv.careful");

    respond(answer("OK", {}, {}, true));
    ASSERT_EQ(user->WarningAlert(str("Careful"), "kv.careful"), 0);
    EXPECT_TRUE(host.prefs().at("DontShowAgain/kv.careful").boolean);
    ASSERT_EQ(user->WarningAlert(str("Careful"), "kv.careful"), 0);
    EXPECT_EQ(host.alerts().size(), 3u) << "ticked: not shown again";
    ASSERT_EQ(user->WarningAlert(str("Other"), "kv.other"), 0);
    EXPECT_EQ(host.alerts().size(), 4u) << "other keys still show";

    // The tick lives in the preferences under "DontShowAgain/" plus the key, and is looked up
    // again for each warning. Setting it to false there is enough to bring the warning back.
    khost::PrefValue off;
    off.type = khost::PrefValue::Type::Boolean;
    off.boolean = false;
    host.setPref("DontShowAgain/kv.careful", off);
    ASSERT_EQ(user->WarningAlert(str("Careful"), "kv.careful"), 0);
    EXPECT_EQ(host.alerts().size(), 5u);
}

// The limit counts UTF-16 units, not bytes: three accented letters are six bytes but three units,
// and a limit of 2 keeps two of them. A letter and an emoji make three units, so a limit of 2
// would split the surrogate pair and the whole emoji is dropped. A limit of 0 means none.
TEST_F(UserTest, InputIsCutToTheLimitAndCancelStops)
{
    struct Case {
        const char* name;
        std::string typed;
        ai::int32 maxChars;
        std::string result;
    };
    const Case cases[] = {
        {"within the limit", "abc", 5, "abc"},
        {"cut", "abcdef", 3, "abc"},
        {"no limit", "abcdef", 0, "abcdef"},
        {"an accent is one character", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
        {"an emoji is two units and is not split", "a\xf0\x9f\x98\x80", 2, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        respond(answer("OK", c.typed));
        AIUStr result = str("old");
        ASSERT_EQ(user->GetInputFromUser(str("Title"), str("Message"), str("Name:"), str("proposal"), c.maxChars,
                                         result),
                  0);
        EXPECT_EQ(text(result), c.result);
    }
    // This reference points into the alert log, so it is read before the next prompt adds an
    // entry.
    const khost::Question& q = host.alerts().back().question;
    EXPECT_EQ(q.kind, khost::QuestionKind::Input);
    EXPECT_EQ(q.title, "Title");
    EXPECT_EQ(q.proposed, "proposal");
    // The message and the field's label arrive joined in one text, so each is only searched for.
    EXPECT_NE(q.text.find("Message"), std::string::npos);
    EXPECT_NE(q.text.find("Name:"), std::string::npos);

    // The responder supplies text as well as Cancel, which shows that the button decides and the
    // text is ignored. The null title, label and proposal must not turn the result into a
    // parameter error.
    respond(answer("Cancel", "typed anyway"));
    AIUStr result = str("old");
    EXPECT_EQ(user->GetInputFromUser(nullptr, str("Message"), nullptr, nullptr, 10, result), kCanceledErr);
    EXPECT_EQ(text(result), "old");
}

TEST_F(UserTest, TheFolderDialogStartsAtThePathAndWritesTheChoiceBack)
{
    AIFilePathRef path = nullptr;
    ASSERT_EQ(paths->NewFilePath(&path), 0);
    ASSERT_EQ(paths->SetFromUTF8(path, "/start/here"), 0);
    AIUStr full = str();

    // The answer carries a path although it cancels, so an unchanged path object proves that only
    // OK writes it back.
    respond(answer("Cancel", {}, "/elsewhere"));
    EXPECT_EQ(user->GetDirectoryDialog(str("Choose"), path), kCanceledErr);
    ASSERT_EQ(paths->GetFullPath(path, full), 0);
    EXPECT_EQ(text(full), "/start/here");
    EXPECT_EQ(host.alerts().back().question.startPath, "/start/here");
    EXPECT_EQ(host.alerts().back().question.kind, khost::QuestionKind::Folder);

    respond(answer("OK", {}, "/chosen/folder/"));
    ASSERT_EQ(user->GetDirectoryDialog(str("Choose"), path), 0);
    ASSERT_EQ(paths->GetFullPath(path, full), 0);
    // The trailing slash of the chosen folder is gone once it has been stored in the path.
    EXPECT_EQ(text(full), "/chosen/folder");
    EXPECT_EQ(paths->DisposeFilePath(path), 0);
}

// Each SetCursor call adds one log entry with its arguments and its result, including the refused
// ones, so a test can find a bad call even when the caller drops the error.
TEST_F(UserTest, CursorsAreRecordedAndBadOnesRefused)
{
    AIResourceManagerHandle mgr = nullptr;
    ASSERT_EQ(user->CreateCursorResourceMgr(nullptr, &mgr), 0);
    struct Case {
        const char* name;
        ai::int32 id;
        AIResourceManagerHandle manager;
        AIErr answer;
    };
    const Case cases[] = {
        {"a tool cursor", 16020, mgr, 0},
        {"another", 16511, mgr, 0},
        {"a null manager", 16020, nullptr, kBadParameterErr},
        {"an unknown id", 16023, mgr, kBadParameterErr},
        {"a manager that never was", 16020, reinterpret_cast<AIResourceManagerHandle>(&mgr), kBadHandleErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = khost::cursorLog().size();
        EXPECT_EQ(user->SetCursor(c.id, c.manager), c.answer);
        // This stops the test if nothing was logged, since back() would then describe an earlier
        // call or an empty log.
        ASSERT_EQ(khost::cursorLog().size(), before + 1);
        EXPECT_EQ(khost::cursorLog().back().id, c.id);
        EXPECT_EQ(khost::cursorLog().back().manager, c.manager);
        EXPECT_EQ(khost::cursorLog().back().answer, c.answer);
    }
    EXPECT_EQ(khost::liveCursorManagers(), 1u);
    // Disposing ends the handle at once: a second dispose and any later SetCursor with it get a
    // bad handle error, and the live count drops to zero.
    EXPECT_EQ(user->DisposeCursorResourceMgr(mgr), 0);
    EXPECT_EQ(user->DisposeCursorResourceMgr(mgr), kBadHandleErr);
    EXPECT_EQ(user->SetCursor(16020, mgr), kBadHandleErr);
    EXPECT_EQ(khost::liveCursorManagers(), 0u);
}

TEST_F(UserTest, DisplayScaleAndIdle)
{
    AIReal factor = 0;
    ASSERT_EQ(user->GetDisplayScaleFactor(nullptr, true, &factor), 0);
    EXPECT_EQ(factor, AIReal(1));
    khost::setDisplayScale(2);
    ASSERT_EQ(user->GetDisplayScaleFactor(nullptr, false, &factor), 0);
    EXPECT_EQ(factor, AIReal(2));

    EXPECT_EQ(user->AppIdle(), 0);
    int calls = 0;
    // The hook's own error comes back from AppIdle unchanged. Without a hook the call does nothing
    // and returns 0.
    khost::setAppIdleHook([&calls]() -> AIErr {
        ++calls;
        return 'XYZW';
    });
    EXPECT_EQ(user->AppIdle(), AIErr('XYZW'));
    EXPECT_EQ(calls, 1);
    // The hook holds a reference to the local counter, so it has to be removed before the test
    // returns.
    khost::setAppIdleHook({});
}

// The settings are global, not members of a host, so they would outlive it. The first host is
// destroyed at the end of the inner block, and the second must start with scale 1 instead of the 3
// left behind.
TEST(UserSuiteRun, ANewRunStartsFromTheDefaults)
{
    {
        khost::Host first(svctest::hostOnly());
        khost::setDisplayScale(3);
        khost::setBrowserAvailable(false);
    }
    khost::Host second(svctest::hostOnly());
    EXPECT_EQ(khost::displayScale(), AIReal(1));
    EXPECT_TRUE(khost::cursorLog().empty());
    EXPECT_TRUE(khost::openedURLs().empty());
}

} // namespace
