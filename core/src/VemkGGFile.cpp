#include "VemkGGFile.h"

#include "QvKRTBase.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "WinCrt.h"

#include "AcEdDisplay.h"

#include <cwchar>

namespace {

CVemkGGFile g_ggFile;

CString userFilePath(LPCTSTR fileName) {
    CString path;
    path.Format(L"%suser\\%s", static_cast<LPCTSTR>(QV::GetInstallDir()), fileName);
    return path;
}

// A line that may hold a record, with its number in the file.
struct stuRecordLine {
    int number;
    CString text;
};

// Notes are lines whose first non-blank text is ";", lines holding "//"
// anywhere, and blank lines. False when the file cannot be read, said with
// the file and why (a folder, a file beyond any table's size, none there).
bool readRecordLines(const CString& path, const CString& shownPath, std::vector<stuRecordLine>& records) {
    CStringArray lines;
    CString why;
    if (!QvKRTBase::ReadFileLines(path, lines, L"", why)) {  // every line: the numbers hold
        acutPrintf(L"\n规格表%s不能读取: %s", shownPath.GetString(), why.GetString());
        return false;
    }
    records.clear();
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString trimmed = CString(lines[i]).TrimLeft();
        if (trimmed.IsEmpty() || trimmed.Find(L';') == 0 || lines[i].Find(L"//") >= 0) continue;
        records.push_back({i + 1, lines[i]});
    }
    return true;
}

// Says that a line is left out, and why; false for the caller.
bool sayLineLeftOut(const CString& file, int line, const CString& why) {
    acutPrintf(L"\n规格表%s第%d行%s，该行不用!", file.GetString(), line, why.GetString());
    return false;
}

// A line cut short gives no record: the columns after the cut are the ones
// the commands compute with.
bool longEnough(const CStringArray& fields, int needed, const CString& file, int line) {
    if (fields.GetSize() >= needed) return true;
    CString why;
    why.Format(L"只有%d项, 应有%d项", static_cast<int>(fields.GetSize()), needed);
    return sayLineLeftOut(file, line, why);
}

// A table that ends without a record is said: every look-up in it would fail.
bool sayIfEmpty(bool empty, const CString& file) {
    if (empty) acutPrintf(L"\n规格表%s中没有可用的规格行", file.GetString());
    return !empty;
}

// What a column the commands use must hold.
enum class Holds { Integer, Size, Ids };
struct stuUsedColumn {
    int column;
    const wchar_t* name;  // as the table's head names it
    Holds holds;
};
// Columns 3 and 4 of the route table and 1, 3, 5 and 6 of the well table are
// only kept with their record: no command reads them.
const stuUsedColumn kXlggColumns[] = {
    {0, L"编号", Holds::Integer}, {1, L"线路类型", Holds::Integer},
    {5, L"开挖偏移", Holds::Size}, {6, L"沟深/断面高", Holds::Size},
};
const stuUsedColumn kWellggColumns[] = {
    {0, L"井类型", Holds::Integer}, {2, L"线路规格编号", Holds::Ids}, {4, L"井深", Holds::Size},
    {7, L"集水坑深", Holds::Size},  {8, L"井宽", Holds::Size},           {9, L"井长", Holds::Size},
};

bool isInteger(const CString& text) {
    const CString t = CString(text).Trim();
    int digits = 0;
    for (int i = 0; i < t.GetLength(); ++i) {
        if (i == 0 && (t[i] == L'-' || t[i] == L'+')) continue;
        if (t[i] < L'0' || t[i] > L'9') return false;
        ++digits;
    }
    return digits > 0;
}

bool isIdList(const CString& text) {
    if (text.Find(L'*') >= 0) return true;
    CStringArray ids;
    QvKRTBase::SplitString(text, L"-", ids);
    for (int i = 0; i < ids.GetSize(); ++i) {
        if (!isInteger(ids[i])) return false;
    }
    return true;
}

// Why the field cannot serve, or empty when it can.
CString whyUnusable(const stuUsedColumn& used, const CString& field) {
    CString why;
    switch (used.holds) {
    case Holds::Integer:
        if (!isInteger(field)) why.Format(L"%s\"%s\"不是整数", used.name, field.GetString());
        break;
    case Holds::Ids:
        if (!isIdList(field)) why.Format(L"%s\"%s\"不是*或以-连接的编号", used.name, field.GetString());
        break;
    case Holds::Size:
        if (!QvKRTBase::IsNumber(field)) {
            why.Format(L"%s\"%s\"不是数", used.name, field.GetString());
        } else {
            // A depth goes into elevations: it is held to their range.
            const double size = std::wcstod(CString(field).Trim(), nullptr);
            if (size < 0) why.Format(L"%s%s为负数", used.name, field.GetString());
            else if (!vemk::kSpecSize.Holds(size)) why.Format(L"%s%s超出数值范围", used.name, field.GetString());
        }
        break;
    }
    return why;
}

// False, with a message naming the file and the line, when a used column
// cannot serve.
template <size_t N>
bool usable(const stuUsedColumn (&columns)[N], const CStringArray& fields, const CString& file, int line) {
    for (const stuUsedColumn& used : columns) {
        const CString why = whyUnusable(used, fields[used.column]);
        if (!why.IsEmpty()) return sayLineLeftOut(file, line, why);
    }
    return true;
}

}  // namespace

CVemkGGFile& CVemkGGFile::Instance() { return g_ggFile; }

bool CVemkGGFile::Load() { return Load(userFilePath(L"Xlgg.txt"), userFilePath(L"wellgg.txt")); }

bool CVemkGGFile::Load(const CString& xlggPath, const CString& wellggPath) {
    std::vector<stuRecordLine> lines;
    m_xlggPath = Vemk::PathOnDisk(xlggPath);
    if (!readRecordLines(xlggPath, m_xlggPath, lines)) return false;

    m_xlgg.clear();
    std::map<int, CString> namesById;
    std::map<CString, int> lineByName;
    CStringArray f;
    for (const stuRecordLine& line : lines) {
        QvKRTBase::SplitString(line.text, L",", f);
        if (!longEnough(f, 7, m_xlggPath, line.number)) continue;
        if (f[2].IsEmpty()) {
            sayLineLeftOut(m_xlggPath, line.number, L"规格名为空");
            continue;
        }
        if (!usable(kXlggColumns, f, m_xlggPath, line.number)) continue;
        if (const auto given = lineByName.find(f[2]); given != lineByName.end()) {
            CString why;
            why.Format(L"规格名%s已在第%d行给出", f[2].GetString(), given->second);
            sayLineLeftOut(m_xlggPath, line.number, why);
            continue;
        }
        lineByName.emplace(f[2], line.number);
        stuXlggRecord rec;
        rec.nId = _wtoi(f[0]);
        rec.nXlType = _wtoi(f[1]);
        rec.strGg = f[2];
        rec.dParam1 = _wtof(f[3]);
        rec.dParam2 = _wtof(f[4]);
        rec.dParam3 = _wtof(f[5]);
        rec.dParam4 = _wtof(f[6]);
        m_xlgg.emplace(rec.strGg, rec);
        namesById.emplace(rec.nId, rec.strGg);
    }

    const bool routes = sayIfEmpty(m_xlgg.empty(), m_xlggPath);

    m_wellggPath = Vemk::PathOnDisk(wellggPath);
    if (!readRecordLines(wellggPath, m_wellggPath, lines)) return false;

    m_wellgg.clear();
    for (const stuRecordLine& line : lines) {
        QvKRTBase::SplitString(line.text, L",", f);
        // Every one of the ten columns is read; a shorter line is no record.
        if (!longEnough(f, 10, m_wellggPath, line.number)) continue;
        if (!usable(kWellggColumns, f, m_wellggPath, line.number)) continue;
        stuWellggRecord rec;
        rec.nWellType = _wtoi(f[0]);
        rec.nNo = _wtoi(f[1]);
        if (f[2].Find(L'*') < 0) {
            CStringArray ids;
            QvKRTBase::SplitString(f[2], L"-", ids);
            for (int i = 0; i < ids.GetSize(); ++i) {
                const auto found = namesById.find(_wtoi(ids[i]));
                if (found != namesById.end()) rec.arrGg.push_back(found->second);
            }
        }
        rec.dParam1 = _wtof(f[3]);
        rec.dParam2 = _wtof(f[4]);
        rec.strText1 = f[5];
        rec.strText2 = f[6];
        rec.dParam3 = _wtof(f[7]);
        rec.dParam4 = _wtof(f[8]);
        rec.dParam5 = _wtof(f[9]);
        m_wellgg.emplace(rec.nWellType, rec);
    }
    return sayIfEmpty(m_wellgg.empty(), m_wellggPath) && routes;
}

bool CVemkGGFile::FindXlGg(const CString& strGg, stuXlggRecord& out) const {
    const auto found = m_xlgg.find(strGg);
    if (found == m_xlgg.end()) return false;
    out = found->second;
    return true;
}

namespace {

// Each requested name takes its own equal entry of the list; entries left
// over do not matter.
bool pairsEveryName(const std::vector<CString>& list, const CStringArray& ggs) {
    std::vector<bool> taken(list.size(), false);
    for (int r = 0; r < ggs.GetSize(); ++r) {
        bool paired = false;
        for (size_t i = 0; i < list.size() && !paired; ++i) {
            if (!taken[i] && list[i] == ggs[r]) taken[i] = paired = true;
        }
        if (!paired) return false;
    }
    return true;
}

}  // namespace

bool CVemkGGFile::FindWellGg(int wellType, const CStringArray& ggs, stuWellggRecord& out) const {
    const stuWellggRecord* fallback = nullptr;
    const auto [first, last] = m_wellgg.equal_range(wellType);
    for (auto it = first; it != last; ++it) {
        const stuWellggRecord& rec = it->second;
        if (rec.arrGg.empty()) {
            fallback = &rec;
        } else if (pairsEveryName(rec.arrGg, ggs)) {
            out = rec;
            return true;
        }
    }
    if (!fallback) return false;
    out = *fallback;
    return true;
}

void CVemkGGFile::GetAllOfType(int xlType, std::vector<stuXlggRecord>& out) const {
    out.clear();
    for (const auto& [name, rec] : m_xlgg) {
        if (rec.nXlType == xlType) out.push_back(rec);
    }
}

void CVemkGGFile::GetAllQgGg(std::vector<stuXlggRecord>& out) const { GetAllOfType(Vemk::QgXl, out); }

void CVemkGGFile::GetAllPgGg(std::vector<stuXlggRecord>& out) const { GetAllOfType(Vemk::PgXl, out); }
