/*
 * Keeps the old values in one queue addressed by absolute position, so marks and command starts
 * stay correct while records leave at the front. Reverting takes records off the back, newest
 * first; forgetting takes them off the front, oldest first. Each record leaves the queue before
 * the owner gets it. Once no mark, running command or history is left, settle forgets the rest.
 */
#include "doc/Journal.h"

#include "core/HostServices.h"

namespace khost::doc {

void Journal::openMark()
{
    marks_.push_back(end());
}

void Journal::closeMark()
{
    if (marks_.empty()) {
        logError("undo journal: a context closed that was never opened");
        return;
    }
    marks_.pop_back();
    settle();
}

void Journal::revertToMark()
{
    if (marks_.empty())
        return;
    // The mark stays open, so the same context can revert again later.
    revertTo(marks_.back());
}

void Journal::beginCommand()
{
    // Nested begins only count; the outermost alone stores a start.
    if (commandDepth_++ == 0)
        commands_.push_back(end());
}

void Journal::endCommand()
{
    if (commandDepth_ == 0) {
        logError("undo journal: a command ended that never began");
        return;
    }
    if (--commandDepth_ > 0)
        return;
    if (commands_.size() > kMaxUndoCommands) {
        // With 101 commands drop is 1: everything before commands_[1] is released.
        const std::size_t drop = commands_.size() - kMaxUndoCommands;
        releaseBefore(commands_[drop]);
        commands_.erase(commands_.begin(), commands_.begin() + std::ptrdiff_t(drop));
    }
    settle();
}

bool Journal::undoCommand()
{
    if (!marks_.empty() || commandDepth_ > 0 || commands_.empty())
        return false;
    revertTo(commands_.back());
    commands_.pop_back();
    settle();
    return true;
}

void Journal::clear()
{
    releaseBefore(end());
    marks_.clear();
    commands_.clear();
    commandDepth_ = 0;
}

void Journal::revertTo(std::size_t position)
{
    while (end() > position && !records_.empty()) {
        Record r = std::move(records_.back());
        records_.pop_back();
        owner_.revert(r);
    }
    // A command that began after this point now starts here.
    for (std::size_t& start : commands_)
        if (start > end())
            start = end();
}

void Journal::releaseBefore(std::size_t position)
{
    while (base_ < position && !records_.empty()) {
        Record r = std::move(records_.front());
        records_.pop_front();
        ++base_;
        owner_.release(r);
    }
}

void Journal::settle()
{
    if (!keeping())
        releaseBefore(end());
}

} // namespace khost::doc
