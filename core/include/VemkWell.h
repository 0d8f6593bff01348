#pragma once
// A well (井) on a block reference. Attributes live in xdata ("Bh", "Zrbg",
// "Sjbg", "Type"); the block name and insertion point come from the block
// reference; the upper and lower elevations and the chainage live only in
// the wrapper.

#include "AcGePoint3d.h"
#include "VemkEnt.h"

class CVemkWell : public CVemkEnt {
    VEMK_DECLARE_RUNTIME(CVemkWell)
public:
    CVemkWell();
    CVemkWell(const CVemkWell&) = default;
    CVemkWell& operator=(const CVemkWell&) = default;
    ~CVemkWell() override = default;
    CVemkWell* Clone() const override;
    static CVemkObj* CreateObject();

    // Cache.
    int GetBh() const { return m_nBh; }
    void SetBh(const int& value) { m_nBh = value; }
    double GetZrbg() const { return m_dZrbg; }
    void SetZrbg(const double& value) { m_dZrbg = value; }
    double GetSjbg() const { return m_dSjbg; }
    void SetSjbg(const double& value) { m_dSjbg = value; }
    int GetType() const { return m_nType; }
    void SetType(const int& value) { m_nType = value; }
    double GetUpbg() const { return m_dUpbg; }
    void SetUpbg(const double& value) { m_dUpbg = value; }
    double GetDownbg() const { return m_dDownbg; }
    void SetDownbg(const double& value) { m_dDownbg = value; }
    CString GetBlockName() const { return m_strBlockName; }
    void SetBlockName(const wchar_t* name) { m_strBlockName = name; }
    AcGePoint3d GetInstPoint() const { return m_ptInst; }
    void SetInstPoint(const AcGePoint3d& point) { m_ptInst = point; }
    double GetZh() const { return m_dZh; }
    void SetZh(const double& value) { m_dZh = value; }

    // Drawing. Readers give -999999999 when nothing is open or the value is
    // missing, and the elevations also when the drawing holds one out of
    // range (vemk::IsElevationInRange); writers give 0 when nothing is open.
    // Numbers and types are stored in 16 bits: 40000 reads back as -25536.
    virtual int readBh() const;
    virtual int writeBh(const int& value);
    virtual double readZrbg() const;
    virtual int writeZrbg(const double& value);
    virtual double readSjbg() const;
    virtual int writeSjbg(const double& value);
    virtual int readType() const;
    virtual int writeType(const int& value);
    // Empty when nothing is open or the entity is no block reference.
    CString readBlockName() const;
    // The origin when nothing is open or the entity is no block reference.
    AcGePoint3d readInstPoint() const;
    // 0 unless a block reference is open.
    int writeInstPoint(const AcGePoint3d& point);

    // Cache from drawing: 1 after caching, 0 (cache kept) when the drawing has no value.
    int upDateBh();
    int upDateZrbg();
    int upDateSjbg();
    int upDateType();
    int upDateBlockName();

private:
    int m_nBh = -1;
    double m_dZrbg = -999999999;
    double m_dSjbg = -999999999;
    int m_nType = 0;
    double m_dUpbg = -999999999;
    double m_dDownbg = -999999999;
    CString m_strBlockName;
    AcGePoint3d m_ptInst;
    double m_dZh = -999999999;
};
