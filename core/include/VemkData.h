#pragma once
// The core library's process-wide state: not per drawing and never saved.

#include "AcDbObjectId.h"

class CVemkData {
public:
    virtual ~CVemkData();

    static CVemkData& Instance();

    // Problem marks drawn and not yet cleared.
    AcDbObjectIdArray& GetFlagEntIdArray();

    // A well without a stored kind takes it from its block name while set.
    bool WellTypeUseBlkName() const;
    void SetIsWellTypeUseBlkName(bool use);

    // The well-symbol size table is read again from its file while set.
    bool IsRefWellScaleData() const;
    void SetRefWellScaleData(bool refresh);

protected:
    CVemkData();

private:
    static CVemkData s_instance;

    AcDbObjectIdArray m_flagEntIds;
    bool m_wellTypeUseBlkName = false;
    bool m_refWellScaleData = true;
};

// Holds "well kind from block name" on for its own lifetime; guards nest.
class CVemkWellTypeUseBlkName {
public:
    CVemkWellTypeUseBlkName();
    virtual ~CVemkWellTypeUseBlkName();
    CVemkWellTypeUseBlkName(const CVemkWellTypeUseBlkName&) = delete;
    CVemkWellTypeUseBlkName& operator=(const CVemkWellTypeUseBlkName&) = delete;

private:
    bool m_saved;
};
