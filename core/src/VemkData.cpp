/*
 * One static instance holds the flag entity ids and two switches. CVemkWellTypeUseBlkName turns
 * the block-name switch on for its lifetime and then restores the earlier value.
 */
#include "VemkData.h"

CVemkData CVemkData::s_instance;

CVemkData::CVemkData() { m_flagEntIds.setGrowLength(8); }

CVemkData::~CVemkData() = default;

CVemkData& CVemkData::Instance() { return s_instance; }

AcDbObjectIdArray& CVemkData::GetFlagEntIdArray() { return m_flagEntIds; }

bool CVemkData::WellTypeUseBlkName() const { return m_wellTypeUseBlkName; }

void CVemkData::SetIsWellTypeUseBlkName(bool use) { m_wellTypeUseBlkName = use; }

bool CVemkData::IsRefWellScaleData() const { return m_refWellScaleData; }

void CVemkData::SetRefWellScaleData(bool refresh) { m_refWellScaleData = refresh; }

// The value is saved before it is set, so nested scopes each restore the value they found.
CVemkWellTypeUseBlkName::CVemkWellTypeUseBlkName() : m_saved(CVemkData::Instance().WellTypeUseBlkName()) {
    CVemkData::Instance().SetIsWellTypeUseBlkName(true);
}

CVemkWellTypeUseBlkName::~CVemkWellTypeUseBlkName() { CVemkData::Instance().SetIsWellTypeUseBlkName(m_saved); }
