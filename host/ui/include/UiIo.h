#pragma once
// Where dialogs, message boxes and file dialogs read their answers and print
// their text. The application connects this to the editor's input (script or
// keyboard) and command line; until then it is standard input and output.

#include <deque>
#include <string>
#include <string_view>

namespace cadhost {

class UiIo {
public:
    virtual ~UiIo() = default;
    // One line without its line break; false at the end of the input.
    virtual bool readLine(std::wstring& line) = 0;
    virtual void print(std::wstring_view text) = 0;
    // A line that names a file (a file dialog's answer): the name it gives,
    // where that is other than its text (a name is its bytes, whatever
    // encoding read the line); false as readLine.
    virtual bool readName(std::wstring& name) { return readLine(name); }
    // A person at a terminal sees dialogs as forms; a script does not.
    virtual bool isTerminal() const = 0;
    // The output is a transcript that shows each line read after its prompt
    // (the host's command line in a script run): a dialog then prompts each
    // line with its title.
    virtual bool keepsTranscript() const { return false; }
    // The line just read could not be taken (the dialog printed why). At a
    // terminal the user is asked again (false); from a script the run stops at
    // that line, as at a prompt (true): the dialog ends as cancelled.
    virtual bool refuse(std::wstring_view) { return false; }
    // The run stopped at a refused line: dialogs read nothing more and end as cancelled.
    virtual bool stopped() const { return false; }
    // The input ended while a dialog waited for its next line (`dialog` names
    // it for a person: `the dialog "Route"`, `the file dialog "Open"`): the
    // dialog ends as cancelled, and the run ends there as at a prompt that
    // found no answer.
    virtual void ranOut(std::wstring_view) {}
};

// nullptr restores the standard input and output.
void setUiIo(UiIo* io);
UiIo& uiIo();

// Answers from a list of lines, output collected: for tests and for callers
// that replay recorded answers.
class QueueUiIo : public UiIo {
public:
    explicit QueueUiIo(std::deque<std::wstring> lines = {}, bool terminal = false)
        : lines_(std::move(lines)), terminal_(terminal) {}
    bool readLine(std::wstring& line) override;
    void print(std::wstring_view text) override { output_ += text; }
    bool isTerminal() const override { return terminal_; }
    bool refuse(std::wstring_view reason) override;
    bool stopped() const override { return !refused_.empty(); }
    // Why the run stopped (the refused line's reason), empty while it goes on.
    const std::wstring& refused() const { return refused_; }

    void push(std::wstring line) { lines_.push_back(std::move(line)); }
    const std::wstring& output() const { return output_; }
    std::wstring takeOutput();
    size_t pending() const { return lines_.size(); }

private:
    std::deque<std::wstring> lines_;
    std::wstring output_;
    bool terminal_;
    std::wstring refused_;
};

// Sets the io for one scope and restores the previous one.
class ScopedUiIo {
public:
    explicit ScopedUiIo(UiIo& io);
    ~ScopedUiIo();
    ScopedUiIo(const ScopedUiIo&) = delete;
    ScopedUiIo& operator=(const ScopedUiIo&) = delete;

private:
    UiIo* previous_;
};

}  // namespace cadhost
