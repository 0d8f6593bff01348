#pragma once
// The specification tables of routes ("Xlgg.txt") and wells ("wellgg.txt"),
// read once when the core library starts and answered from memory. Internal
// to the core library: other plug-ins go through the Vemk look-ups.

#include "AfxCollections.h"
#include "CString.h"

#include <map>
#include <vector>

class CVemkGGFile {
public:
    struct stuXlggRecord {
        int nId = -1;
        int nXlType = -1;  // Vemk::Xltype
        CString strGg;
        double dParam1 = 0;
        double dParam2 = 0;
        double dParam3 = 0;
        double dParam4 = 0;
    };

    struct stuWellggRecord {
        int nWellType = -1;  // Vemk::WellType
        int nNo = -1;
        std::vector<CString> arrGg;  // empty: any combination
        double dParam1 = 0;
        double dParam2 = 0;
        CString strText1;
        CString strText2;
        double dParam3 = 0.2;
        double dParam4 = 1.0;
        double dParam5 = 1.0;
    };

    CVemkGGFile() = default;
    virtual ~CVemkGGFile() = default;

    static CVemkGGFile& Instance();

    // Reads "user\Xlgg.txt" and "user\wellgg.txt" of the installation; true
    // when both tables end non-empty.
    bool Load();
    // The same from the given files. A table whose file cannot be read is
    // left as it was, said with the file and why, and the well table is not
    // read when the route table cannot be. Every line left out is said with
    // its file, line and why: one cut short, one without a name, a name given
    // before (the first stays), or a column the commands use holding no
    // number (or a negative depth or size): reading it as 0 would give
    // made-up elevations. A table left without a record is said too.
    bool Load(const CString& xlggPath, const CString& wellggPath);
    // The files the tables were last looked for, as found on disk (empty
    // before a load), for messages about them.
    const CString& XlggPath() const { return m_xlggPath; }
    const CString& WellggPath() const { return m_wellggPath; }

    bool FindXlGg(const CString& strGg, stuXlggRecord& out) const;
    bool FindWellGg(int wellType, const CStringArray& ggs, stuWellggRecord& out) const;
    void GetAllQgGg(std::vector<stuXlggRecord>& out) const;
    void GetAllPgGg(std::vector<stuXlggRecord>& out) const;

private:
    void GetAllOfType(int xlType, std::vector<stuXlggRecord>& out) const;

    std::map<CString, stuXlggRecord> m_xlgg;  // case-sensitive order
    std::multimap<int, stuWellggRecord> m_wellgg;
    CString m_xlggPath;
    CString m_wellggPath;
};
