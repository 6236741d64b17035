#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Notices.h"

namespace kiv::testing {

// Keeps every message with its kind and hands out queued answers, so a test asserts the exact
// question the user was asked. A question or dialog without a queued answer fails loudly, and
// so does a Cancel queued for a question that has only Yes and No.
class RecordingNotices : public Notices {
public:
    enum class Kind { Warning, Info, Error, Question, OpenDialog, SaveDialog, FolderDialog };
    struct Message {
        Kind kind;
        std::string text;  // for dialogs: the dialog title
        std::string filter;
        std::string initialName;
    };

    std::vector<Message> messages;

    void QueueAnswer(bool yes) { answers_.push_back(yes ? Answer::Yes : Answer::No); }
    void QueueCancel() { answers_.push_back(Answer::Cancel); }
    // A queued dialog answer: a path to choose, or std::nullopt for Cancel.
    void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    void ShowWarning(const std::string& text) override { messages.push_back({Kind::Warning, text, {}, {}}); }
    void ShowInfo(const std::string& text) override { messages.push_back({Kind::Info, text, {}, {}}); }
    void ShowError(const std::string& text) override { messages.push_back({Kind::Error, text, {}, {}}); }

    bool AskYesNo(const std::string& text) override {
        const Answer answer = NextAnswer(text);
        if (answer == Answer::Cancel) throw std::logic_error("a Yes/No question cannot be cancelled: " + text);
        return answer == Answer::Yes;
    }
    Answer AskYesNoCancel(const std::string& text) override { return NextAnswer(text); }

    bool ShowOpenDialog(std::string& fileName, const std::string& filter, const std::string& title) override {
        return Dialog(Kind::OpenDialog, fileName, filter, title);
    }
    bool ShowSaveDialog(std::string& fileName, const std::string& filter, const std::string& title) override {
        return Dialog(Kind::SaveDialog, fileName, filter, title);
    }
    bool ShowFolderDialog(std::string& folder, const std::string& title) override {
        return Dialog(Kind::FolderDialog, folder, {}, title);
    }

    std::vector<std::string> Texts(Kind kind) const {
        std::vector<std::string> texts;
        for (const auto& m : messages)
            if (m.kind == kind) texts.push_back(m.text);
        return texts;
    }
    std::string Last() const { return messages.empty() ? std::string() : messages.back().text; }
    bool AllAnswered() const { return answers_.empty() && files_.empty(); }
    void Clear() { messages.clear(); }

private:
    Answer NextAnswer(const std::string& text) {
        messages.push_back({Kind::Question, text, {}, {}});
        if (answers_.empty()) throw std::logic_error("unexpected question: " + text);
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    bool Dialog(Kind kind, std::string& fileName, const std::string& filter, const std::string& title) {
        messages.push_back({kind, title, filter, fileName});
        if (files_.empty()) throw std::logic_error("unexpected file dialog: " + title);
        auto answer = files_.front();
        files_.pop_front();
        if (!answer) return false;
        fileName = *answer;
        return true;
    }

    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> files_;
};

}  // namespace kiv::testing
