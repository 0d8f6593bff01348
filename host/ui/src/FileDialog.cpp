// File dialogs on the command line: the title and filter are printed and the
// path is read from the dialog input.

#include <string>

#include "AfxDlgs.h"
#include "HostPath.h"
#include "InputText.h"
#include "UiIo.h"

namespace {

// The file name's start index is the path length minus the name's length. For example, "/a/b.dxf"
// has the name "b.dxf", which gives 8 - 5 = 3.
size_t nameStart(const std::wstring& path) { return path.size() - cadhost::fileNameOf(path).size(); }

// A path counts as absolute when it starts with a slash or backslash, or has a colon as its second
// character, as in a drive letter.
bool isAbsolute(const std::wstring& path) {
    return (!path.empty() && (path[0] == L'/' || path[0] == L'\\')) || (path.size() > 1 && path[1] == L':');
}

// "Drawings (*.dxf)", "All files (*.*)" from the double-null list.
std::wstring filterDescriptions(const std::wstring& filter) {
    // Entries alternate between description and pattern, each ending in a null. Only the
    // descriptions are kept, joined by "; ". The loop stops at the end of the string or at an
    // empty entry, which is the first null of the closing pair.
    std::wstring out;
    bool description = true;
    for (size_t at = 0; at < filter.size() && filter[at];) {
        size_t end = filter.find(L'\0', at);
        if (description) out += (out.empty() ? L"" : L"; ") + filter.substr(at, end - at);
        description = !description;
        at = end + 1;
    }
    return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : m_open(openFileDialog != FALSE) {
    // '|' separators are turned into nulls, and one more null is appended. A filter that already
    // ends in "||" then ends in several nulls, so the list always ends with an empty entry.
    m_pParentWnd = parent;
    if (filter) {
        m_filter = filter;
        for (auto& c : m_filter)
            if (c == L'|') c = L'\0';
        m_filter.push_back(L'\0');
    }
    if (defaultExt) m_defaultExt = defaultExt;
    if (fileName) std::wcsncpy(m_file, fileName, std::size(m_file) - 1);
    m_ofn.lStructSize = sizeof m_ofn;
    // m_ofn points into this object's own members: m_filter, m_file and m_defaultExt. Those
    // pointers stay valid only while the object lives and those strings are not reassigned.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_file;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_file));
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = defaultExt ? m_defaultExt.c_str() : nullptr;
}

INT_PTR CFileDialog::DoModal() {
    using namespace cadhost;
    UiIo& io = uiIo();
    std::wstring title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_open ? L"Open" : L"Save As");
    // Measures the double-null list up to and including its first terminating null, so every entry
    // passed to filterDescriptions ends in a null.
    std::wstring filters = m_ofn.lpstrFilter ? filterDescriptions(std::wstring(m_ofn.lpstrFilter, [&] {
        size_t n = 0;
        while (m_ofn.lpstrFilter[n] || m_ofn.lpstrFilter[n + 1]) ++n;
        return n + 1;
    }())) : L"";
    // The file name already in the buffer is offered in angle brackets and used when the answer is
    // blank.
    const std::wstring initial = m_ofn.lpstrFile ? m_ofn.lpstrFile : L"";
    // A script runs the same way every time: its relative paths name files of
    // the folder it runs in, not of a folder a dialog remembers from an earlier run.
    const wchar_t* relativeTo = io.isTerminal() ? m_ofn.lpstrInitialDir : nullptr;
    // An answer the dialog cannot take: printed; a script stops there.
    auto refused = [&io](const std::wstring& problem) {
        io.print(problem + L"\n");
        return io.refuse(problem);
    };
    for (;;) {
        io.print(title + (filters.empty() ? L"" : L" (" + filters + L")") +
                 (initial.empty() ? L"" : L" <" + initial + L">") + L": ");
        std::wstring answer;
        // At the end of input the dialog cancels. The run-out is reported only when the input has
        // not already stopped for another reason.
        if (!io.readName(answer)) {
            if (!io.stopped()) {
                io.print(L"\nEnd of input: file dialog cancelled.\n");
                io.ranOut(L"the file dialog \"" + title + L"\"");
            }
            return IDCANCEL;
        }
        answer = win::trimmed(answer);
        if (win::isEscape(answer)) return IDCANCEL;
        // A blank answer takes the initial name. When there is none either, the answer is refused.
        // io.refuse decides whether to cancel or to ask again.
        if (answer.empty()) answer = initial;
        if (answer.empty()) {
            if (refused(L"Give a file name, or ^C.")) return IDCANCEL;
            continue;
        }
        // A dialog answers with a full path: a relative one kept as typed
        // would name another file once the working folder changes (a link
        // stored in the drawing, say).
        if (!isAbsolute(answer)) answer = cadhost::fullPath(answer, relativeTo);
        // The default extension is added only when the file-name part has no dot. A dot in a
        // folder name does not count, so "/a.b/c" with "dxf" becomes "/a.b/c.dxf".
        if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && answer.find(L'.', nameStart(answer)) == std::wstring::npos)
            answer += L"." + std::wstring(m_ofn.lpstrDefExt);
        const bool exists = cadhost::fileExists(answer);
        if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            ::MessageBox(nullptr, (answer + L"\nFile not found.\nCheck the file name and try again.").c_str(), title.c_str(), MB_OK);
            if (io.refuse(L"File not found.")) return IDCANCEL;
            continue;
        }
        // When saving over an existing file with OFN_OVERWRITEPROMPT set, any answer other than
        // Yes asks for the path again.
        if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists &&
            ::MessageBox(nullptr, (answer + L" already exists.\nDo you want to replace it?").c_str(), title.c_str(),
                         MB_YESNO | MB_ICONWARNING) != IDYES)
            continue;
        // The path must fit in the buffer together with its terminator. With nMaxFile at 260, for
        // example, at most 259 characters are accepted.
        if (answer.size() >= m_ofn.nMaxFile) {
            if (refused(L"The path is too long.")) return IDCANCEL;
            continue;
        }
        std::wcsncpy(m_ofn.lpstrFile, answer.c_str(), m_ofn.nMaxFile - 1);
        m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = 0;
        size_t start = nameStart(answer);
        size_t dot = answer.find_last_of(L'.');
        // nFileExtension points just past the last dot in the file name, or at the terminator when
        // there is none. For example, "/a/b.dxf" gives offset 3 and extension 5.
        m_ofn.nFileOffset = static_cast<WORD>(start);
        m_ofn.nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot >= start ? dot + 1 : answer.size());
        return IDOK;
    }
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const { return CString(cadhost::fileNameOf(m_ofn.lpstrFile)); }

// The extension is the text after the last dot of the file name, so "x.tar.gz" gives "gz". A name
// without a dot gives an empty string.
CString CFileDialog::GetFileExt() const {
    std::wstring name = GetFileName().GetString();
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? CString() : CString(name.substr(dot + 1));
}

// The title is the file name up to its last dot. A name without a dot is returned whole.
CString CFileDialog::GetFileTitle() const {
    std::wstring name = GetFileName().GetString();
    size_t dot = name.find_last_of(L'.');
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFolderPath() const {
    std::wstring folder = cadhost::folderOf(m_ofn.lpstrFile);
    if (!folder.empty()) folder.pop_back();  // without its separator
    return CString(folder);
}
