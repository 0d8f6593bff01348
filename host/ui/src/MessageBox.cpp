// Message boxes on the command line: printed, and answered from the dialog
// input when they offer a choice.

#include <string>
#include <vector>

#include "AfxDlgs.h"
#include "InputText.h"
#include "NoCase.h"
#include "UiIo.h"
#include "WindowSystem.h"

namespace cadhost {
namespace {

// The name lives in a function-local static, so it is initialised on first use and every later
// call returns the same object; setApplicationName overwrites it in place.
std::wstring& appName() {
    static std::wstring name = L"cadhost";
    return name;
}

struct Answer {
    const wchar_t* word;
    int result;
};

// Only the button bits of the type count, so icon and default-button flags combined into it do not
// change the answers; any other button type falls back to a lone OK.
std::vector<Answer> answersFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{L"OK", IDOK}, {L"CANCEL", IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{L"ABORT", IDABORT}, {L"RETRY", IDRETRY}, {L"IGNORE", IDIGNORE}};
    case MB_YESNOCANCEL: return {{L"YES", IDYES}, {L"NO", IDNO}, {L"CANCEL", IDCANCEL}};
    case MB_YESNO: return {{L"YES", IDYES}, {L"NO", IDNO}};
    case MB_RETRYCANCEL: return {{L"RETRY", IDRETRY}, {L"CANCEL", IDCANCEL}};
    default: return {{L"OK", IDOK}};
    }
}

// What Esc answers, and what the end of the input answers: the most cautious choice.
const Answer* cautious(const std::vector<Answer>& answers, bool escapeOnly) {
    // Candidates are tried in the order Cancel, No, Abort. Every multi-answer list holds at least
    // one of them, so a full search never comes back empty there.
    for (int result : {IDCANCEL, IDNO, IDABORT}) {
        // For Esc only Cancel counts, so Esc in a Yes/No or Abort/Retry/Ignore box gets no answer
        // here.
        if (escapeOnly && result != IDCANCEL) break;
        for (const Answer& a : answers)
            if (a.result == result) return &a;
    }
    return nullptr;
}

// A message box in a sentence: the first line of its text.
std::wstring firstLine(LPCTSTR text) {
    // A null text is read as empty, and npos from find makes substr keep the whole text when there
    // is no newline.
    const std::wstring all = text ? text : L"";
    return all.substr(0, all.find(L'\n'));
}

}  // namespace

void setApplicationName(std::wstring_view name) { appName() = name; }
std::wstring applicationName() { return appName(); }

}  // namespace cadhost

int MessageBox(HWND, LPCTSTR text, LPCTSTR caption, UINT type) {
    using namespace cadhost;
    UiIo& io = uiIo();
    // The guard is held for the whole exchange, reprompts included, until the function returns.
    const win::ModalState modal;
    std::wstring heading = caption && *caption ? L"[" + std::wstring(caption) + L"] " : L"";
    io.print(heading + (text ? text : L"") + L"\n");
    const std::vector<Answer> answers = answersFor(type);
    // With a single answer nothing is read from the input.
    if (answers.size() == 1) return answers.front().result;

    // The default-button field is shifted down to a zero-based index and clamped to the last
    // answer. For example, MB_YESNO with MB_DEFBUTTON3 gives 2, clamped to 1, which is NO.
    size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, answers.size() - 1);
    std::wstring words;
    // Builds the prompt list, for example "YES/NO/CANCEL".
    for (const Answer& a : answers) words += (words.empty() ? L"" : L"/") + std::wstring(a.word);
    for (;;) {
        io.print(words + L" <" + answers[defaultIndex].word + L">: ");
        std::wstring line;
        if (!io.readLine(line)) {
            const Answer* a = cautious(answers, false);
            // A stopped input returns the cautious answer silently; otherwise the choice is
            // printed and the shortfall is reported with the box's first line.
            if (!io.stopped()) {
                io.print(std::wstring(L"\nEnd of input: answered ") + a->word + L".\n");
                io.ranOut(L"the message box \"" + firstLine(text) + L"\"");
            }
            return a->result;
        }
        line = win::trimmed(line);
        // A blank line, after trimming, takes the default button.
        if (line.empty()) return answers[defaultIndex].result;
        if (win::isEscape(line))
            if (const Answer* a = cautious(answers, true)) return a->result;
        // Only whole words match, ignoring case; abbreviations are rejected.
        for (const Answer& a : answers)
            if (equalsNoCase(line, a.word)) return a.result;
        const std::wstring problem = L"Answer " + words + L".";
        io.print(problem + L"\n");
        // If the input refuses a further attempt, the box gives up with the cautious answer;
        // otherwise the loop prompts again.
        if (io.refuse(problem)) return cautious(answers, false)->result;
    }
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    // The application name serves as the caption, and the third argument is ignored.
    return ::MessageBox(nullptr, text, cadhost::applicationName().c_str(), type);
}
