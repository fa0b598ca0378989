// Questions the host puts to a person: alerts, warnings, confirmations, prompts, folder choosers.
//
// The real host shows a modal dialog and waits. This one has no person: every question is
// recorded (Host::alerts()) and answered at once, first by the scripted user's queued answer
// (the AppKit stand-in's User::takeAnswer, reached through setAnswerSource once the UI side is
// wired in), else by the responder the test or session installed, else by the default: "OK" for a
// plain alert, "Cancel" for everything else. Buttons are named by their titles: "OK", "Cancel".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace khost {

enum class QuestionKind { Alert, Warning, OkCancel, Input, Folder };

struct Question {
    QuestionKind kind = QuestionKind::Alert;
    std::string title, text, dontShowKey, proposed, startPath;
    int maxChars = 0;
};

struct Answer {
    std::string button; // "OK" or "Cancel"
    std::string text;   // Input: what the user typed
    std::string path;   // Folder: the chosen folder
    bool dontShowAgain = false;
};

// Asks; the question and its answer are recorded in order.
Answer askUser(const Question& question);

using Responder = std::function<Answer(const Question&)>;
// Replaces the responder (an empty function restores the default).
void setResponder(Responder responder);
// A source that may answer first (the scripted user); answering nullopt passes to the responder.
using AnswerSource = std::function<std::optional<Answer>(const Question&)>;
void setAnswerSource(AnswerSource source);

// The default answer: "OK" for a plain alert, else "Cancel".
Answer defaultAnswer(const Question& question);

struct AlertRecord {
    Question question;
    Answer answer;
};

} // namespace khost
