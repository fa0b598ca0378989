// Questions for a person: recorded with their answers, answered by the responder, else by the
// default (OK for a plain alert, Cancel for the rest).
#include "test_kit_fake_plugin.h"

#include "platform/host/src/core/Questions.h"

#include <gtest/gtest.h>

namespace {

using khost::Answer;
using khost::Question;
using khost::QuestionKind;

TEST(HostQuestions, TheDefaultAnswersOkOnlyForAPlainAlert)
{
    khost::HostConfig c;
    c.root = kvtest::kitTempRoot();
    c.bundle = "";
    khost::Host host(c);
    const std::pair<QuestionKind, const char*> cases[] = {
        {QuestionKind::Alert, "OK"},        {QuestionKind::Warning, "Cancel"}, {QuestionKind::OkCancel, "Cancel"},
        {QuestionKind::Input, "Cancel"},    {QuestionKind::Folder, "Cancel"},
    };
    for (const auto& [kind, button] : cases) {
        Question q;
        q.kind = kind;
        q.text = button;
        EXPECT_EQ(khost::askUser(q).button, button);
    }
    ASSERT_EQ(host.alerts().size(), std::size(cases));
    EXPECT_EQ(host.alerts()[3].question.kind, QuestionKind::Input);
    EXPECT_EQ(host.alerts()[3].answer.button, "Cancel");
}

TEST(HostQuestions, TheResponderAnswersAndSeesTheQuestion)
{
    khost::HostConfig c;
    c.root = kvtest::kitTempRoot();
    c.bundle = "";
    khost::Host host(c);
    host.setResponder([](const Question& q) {
        Answer a;
        a.button = "OK";
        a.text = q.proposed + "!";
        return a;
    });
    Question q;
    q.kind = QuestionKind::Input;
    q.proposed = "Wide";
    q.maxChars = 10;
    EXPECT_EQ(khost::askUser(q).text, "Wide!");
    ASSERT_EQ(host.alerts().size(), 1u);
    EXPECT_EQ(host.alerts()[0].question.maxChars, 10);
    EXPECT_EQ(host.alerts()[0].answer.text, "Wide!");
    // A new run starts with the default again.
    khost::Host next(c);
    EXPECT_EQ(khost::askUser(q).button, "Cancel");
}

} // namespace
