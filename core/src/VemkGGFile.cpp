#include "VemkGGFile.h"

#include "QvKRTBase.h"
#include "VIDora.h"
#include "Vemk.h"
#include "WinCrt.h"

namespace {

CVemkGGFile g_ggFile;

// Whole lines holding "//" anywhere are notes, not records.
bool isNoteLine(const CString& line) { return line.Find(L"//") >= 0; }

CString userFilePath(LPCTSTR fileName) {
    CString path;
    path.Format(L"%suser\\%s", static_cast<LPCTSTR>(QV::GetInstallDir()), fileName);
    return path;
}

// The file's lines that may hold records; false when it cannot be read.
bool readRecordLines(const CString& path, CStringArray& records) {
    CStringArray lines;
    if (!QvKRTBase::ReadFileLines(path, lines, L";")) return false;
    records.RemoveAll();
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (!isNoteLine(lines[i])) records.Add(lines[i]);
    }
    return true;
}

}  // namespace

CVemkGGFile& CVemkGGFile::Instance() { return g_ggFile; }

bool CVemkGGFile::Load() { return Load(userFilePath(L"Xlgg.txt"), userFilePath(L"wellgg.txt")); }

bool CVemkGGFile::Load(const CString& xlggPath, const CString& wellggPath) {
    CStringArray lines;
    if (!readRecordLines(xlggPath, lines)) return false;

    m_xlgg.clear();
    std::map<int, CString> namesById;
    CStringArray f;
    for (int line = 0; line < lines.GetSize(); ++line) {
        QvKRTBase::SplitString(lines[line], L",", f);
        if (f.GetSize() < 7) continue;
        stuXlggRecord rec;
        rec.nId = _wtoi(f[0]);
        rec.nXlType = _wtoi(f[1]);
        rec.strGg = f[2];
        rec.dParam1 = _wtof(f[3]);
        rec.dParam2 = _wtof(f[4]);
        rec.dParam3 = _wtof(f[5]);
        rec.dParam4 = _wtof(f[6]);
        if (rec.strGg.IsEmpty()) continue;
        m_xlgg.emplace(rec.strGg, rec);
        namesById.emplace(rec.nId, rec.strGg);
    }

    if (!readRecordLines(wellggPath, lines)) return false;

    m_wellgg.clear();
    for (int line = 0; line < lines.GetSize(); ++line) {
        QvKRTBase::SplitString(lines[line], L",", f);
        // Every one of the ten columns is read; a shorter line is no record.
        if (f.GetSize() < 10) continue;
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
    return !m_xlgg.empty() && !m_wellgg.empty();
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
