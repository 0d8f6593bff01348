#pragma once
// Which applications an entity carries extended data of, read once:
//
//   CQvEntXdataTest xdata(entity);              // open for read, or by id
//   if (xdata.hasXdata(L"DM_SJDMX")) ...        // "Dm_SJDMX" counts too

#include "AcDbObjectId.h"
#include "CString.h"

#include <vector>

class AcDbObject;

class CQvEntXdataTest {
public:
    // An entity open for read (or write); null carries nothing.
    explicit CQvEntXdataTest(const AcDbObject* entity);
    // Opened for read for the moment it takes; nothing when it cannot be.
    explicit CQvEntXdataTest(AcDbObjectId entity);

    // Whether the entity carries extended data of the application, names
    // compared without regard to case.
    bool hasXdata(const ACHAR* appName) const;

private:
    void read(const AcDbObject* entity);
    std::vector<CString> m_apps;
};
