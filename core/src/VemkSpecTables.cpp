#include "Vemk.h"

#include "VemkGGFile.h"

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
    if (!GetWellComputeParam(type, kinds, ggs, params)) return false;
    first = params.dParam1;
    second = params.dParam2;
    return true;
}

namespace {

void namesOf(const std::vector<CVemkGGFile::stuXlggRecord>& records, CStringArray& names) {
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
