#pragma once
// Vemk: the core library's static helpers that every plug-in uses.

#include "AfxCollections.h"
#include "CString.h"

class Vemk {
public:
    // Kind of route meeting a well; the same codes as the line-type column of
    // the route specification table.
    enum Xltype { QgXl = 1, PgXl = 2 };

    // Kind of well, stored in the well's "Type" attribute.
    enum WellType {
        UnknownWell = 0,
        TkWell = 1,
        QjWell = 2,
        PgJcjWell = 3,
        TempJcqWell = 4,
        SanTongWell = 5,
        SiTongWell = 6,
    };

    // ---- Specification tables ("Xlgg.txt", "wellgg.txt") ----

    // Computation parameters of a route specification, in file order.
    struct stuXlCompute {
        CString strGg;
        double dParam1 = 0;
        double dParam2 = 0;
        double dParam3 = 0;
        double dParam4 = 0;
    };

    // Computation parameters of a well specification: columns 3, 4, 7, 8 and
    // 9 of its line, starting from the defaults callers rely on.
    struct stuWellCompute {
        double dParam1 = 0;
        double dParam2 = 0;
        double dParam3 = 0.2;
        double dParam4 = 1.0;
        double dParam5 = 1.0;
    };

    // Output unchanged when nothing matches.
    static bool GetXlComputeParam(const CString& strGg, stuXlCompute& out);
    // The route kinds are accepted for the callers' sake; only the
    // specification names choose the record.
    static bool GetWellComputeParam(WellType type, const CArray<Xltype>& kinds,
                                    const CStringArray& ggs, stuWellCompute& out);
    static bool GetWellComputeParam(WellType type, const CArray<Xltype>& kinds,
                                    const CStringArray& ggs, double& first, double& second);
    // Names of all shallow-trench, respectively duct-bank, specifications,
    // sorted by name.
    static void GetAllQgGg(CStringArray& names);
    static void GetAllPgGg(CStringArray& names);

private:
    Vemk() = delete;
};
