#include "Questions.h"

#include "HostState.h"

namespace khost {

Answer defaultAnswer(const Question& question)
{
    Answer a;
    a.button = question.kind == QuestionKind::Alert ? "OK" : "Cancel";
    return a;
}

Answer askUser(const Question& question)
{
    HostState& s = state();
    std::optional<Answer> answer;
    if (s.answerSource)
        answer = s.answerSource(question);
    if (!answer)
        answer = s.responder ? s.responder(question) : defaultAnswer(question);
    // The record is written after the answer: a responder may itself read alerts().
    state().alerts.push_back({question, *answer});
    return *answer;
}

void setResponder(Responder responder)
{
    state().responder = std::move(responder);
}

void setAnswerSource(AnswerSource source)
{
    state().answerSource = std::move(source);
}

} // namespace khost
