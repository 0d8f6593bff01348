// Any bytes as the two specification tables ("Xlgg.txt", then after a NUL
// byte "wellgg.txt"): they load or are refused, and every route
// specification the tables list is found by its name.

#include "FuzzTarget.h"

#include "VemkGGFile.h"

#include <vector>

VEMK_FUZZ_TARGET(SpecTables, input) {
    const size_t wellsAt = input.find('\0');
    const CString routes(vemkfuzz::scratchFile("Xlgg.txt", input.substr(0, wellsAt)).wstring().c_str());
    const CString wells(vemkfuzz::scratchFile(
                            "wellgg.txt", wellsAt == std::string_view::npos ? std::string_view() : input.substr(wellsAt + 1))
                            .wstring()
                            .c_str());
    CVemkGGFile tables;
    tables.Load(routes, wells);

    std::vector<CVemkGGFile::stuXlggRecord> listed;
    tables.GetAllQgGg(listed);
    std::vector<CVemkGGFile::stuXlggRecord> ductBanks;
    tables.GetAllPgGg(ductBanks);
    listed.insert(listed.end(), ductBanks.begin(), ductBanks.end());
    CStringArray names;
    for (const CVemkGGFile::stuXlggRecord& record : listed) {
        CVemkGGFile::stuXlggRecord found;
        vemkfuzz::require(tables.FindXlGg(record.strGg, found) && found.strGg == record.strGg,
                          "a listed specification is not found by its name");
        names.Add(record.strGg);
    }
    for (int wellType = -1; wellType <= 6; ++wellType) {
        CVemkGGFile::stuWellggRecord well;
        tables.FindWellGg(wellType, names, well);
        tables.FindWellGg(wellType, CStringArray(), well);
    }
}
