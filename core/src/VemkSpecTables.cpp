/*
 * Front for the specification tables. It looks up route and well parameters in the CVemkGGFile
 * singleton, lists route specification names, and prints a note when a specification is missing.
 * While at least one SpecNoteRun lives, each missing route specification or well type is reported
 * once; outside any run, every call prints.
 */
#include "Vemk.h"

#include "VemkGGFile.h"

#include "AcEdDisplay.h"

#include <set>

bool Vemk::GetXlComputeParam(const CString& strGg, stuXlCompute& out) {
    CVemkGGFile::stuXlggRecord rec;
    if (!CVemkGGFile::Instance().FindXlGg(strGg, rec)) return false;
    out.strGg = rec.strGg;
    out.dParam1 = rec.dParam1;
    out.dParam2 = rec.dParam2;
    out.dParam3 = rec.dParam3;
    out.dParam4 = rec.dParam4;
    return true;
}

// The route kinds play no part; the lookup uses only the well type and the specifications.
bool Vemk::GetWellComputeParam(WellType type, const CArray<Xltype>& /*kinds*/,
                               const CStringArray& ggs, stuWellCompute& out) {
    CVemkGGFile::stuWellggRecord rec;
    if (!CVemkGGFile::Instance().FindWellGg(type, ggs, rec)) return false;
    out.dParam1 = rec.dParam1;
    out.dParam2 = rec.dParam2;
    out.dParam3 = rec.dParam3;
    out.dParam4 = rec.dParam4;
    out.dParam5 = rec.dParam5;
    return true;
}

bool Vemk::GetWellComputeParam(WellType type, const CArray<Xltype>& kinds,
                               const CStringArray& ggs, double& first, double& second) {
    stuWellCompute params;
    // Only the first two well parameters are handed back.
    if (!GetWellComputeParam(type, kinds, ggs, params)) return false;
    first = params.dParam1;
    second = params.dParam2;
    return true;
}

namespace {

void namesOf(const std::vector<CVemkGGFile::stuXlggRecord>& records, CStringArray& names) {
    // Names are cleared first, so an empty table leaves an empty array.
    names.RemoveAll();
    for (const auto& rec : records) names.Add(rec.strGg);
}

}  // namespace

void Vemk::GetAllQgGg(CStringArray& names) {
    std::vector<CVemkGGFile::stuXlggRecord> records;
    CVemkGGFile::Instance().GetAllQgGg(records);
    namesOf(records, names);
}

void Vemk::GetAllPgGg(CStringArray& names) {
    std::vector<CVemkGGFile::stuXlggRecord> records;
    CVemkGGFile::Instance().GetAllPgGg(records);
    namesOf(records, names);
}

namespace {

// What one command run has said already; kept while a SpecNoteRun lives.
int g_noteRuns = 0;
std::set<CString> g_notedSpecs;
std::set<int> g_notedKinds;

CString tableName(const CString& loadedFrom, const wchar_t* file) {
    return loadedFrom.IsEmpty() ? CString(file) : loadedFrom;
}

}  // namespace

Vemk::SpecNoteRun::SpecNoteRun() {
    // Only the outermost run clears what was said, so nested runs share one record. The destructor
    // never clears; the next outermost run does.
    if (g_noteRuns++ == 0) {
        g_notedSpecs.clear();
        g_notedKinds.clear();
    }
}

Vemk::SpecNoteRun::~SpecNoteRun() { --g_noteRuns; }

void Vemk::NoteNoXlGg(const CString& strGg, const wchar_t* fallback) {
    // An insert that finds the spec already there means it was reported in this run. An empty spec
    // is a key too, so a route with no spec is noted once per run.
    if (g_noteRuns > 0 && !g_notedSpecs.insert(strGg).second) return;
    if (strGg.IsEmpty()) {
        acutPrintf(L"\n Quorvel提示: 有线路没有规格, %s", fallback);
        return;
    }
    acutPrintf(L"\n Quorvel提示: 规格表%s中没有线路规格\"%s\", %s",
               tableName(CVemkGGFile::Instance().XlggPath(), L"Xlgg.txt").GetString(), strGg.GetString(), fallback);
}

void Vemk::NoteNoWellGg(WellType type, const wchar_t* fallback) {
    // Wells are de-duplicated by type, not by specification.
    if (g_noteRuns > 0 && !g_notedKinds.insert(type).second) return;
    acutPrintf(L"\n Quorvel提示: 规格表%s中没有%s(类型%d)所连线路的规格行, %s",
               tableName(CVemkGGFile::Instance().WellggPath(), L"wellgg.txt").GetString(),
               GetWellName(type).GetString(), static_cast<int>(type), fallback);
}
