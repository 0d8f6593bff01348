#pragma once
// Cable routes (线路) on curve entities, and their two concrete kinds: the
// shallow trench (浅沟) and the duct bank (排管). Attributes live in xdata
// ("StartElev", "EndElev", "ZxFt", "Gg", "Old"); length and end points come
// from the curve.

#include "AcGePoint3d.h"
#include "VemkEnt.h"

class CVemkXL : public CVemkEnt {
    VEMK_DECLARE_RUNTIME(CVemkXL)
public:
    CVemkXL() = default;
    CVemkXL(const CVemkXL&) = default;
    CVemkXL& operator=(const CVemkXL&) = default;
    ~CVemkXL() override = default;
    CVemkXL* Clone() const override;

    // Cache.
    double GetStartElev() const { return m_dStartElev; }
    void SetStartElev(const double& value) { m_dStartElev = value; }
    double GetEndElev() const { return m_dEndElev; }
    void SetEndElev(const double& value) { m_dEndElev = value; }
    double GetZxFt() const { return m_dZxFt; }
    void SetZxFt(const double& value) { m_dZxFt = value; }
    double GetLong() const { return m_dLong; }
    void SetLong(const double& value) { m_dLong = value; }
    CString GetGg() const { return m_strGg; }
    void SetGg(const wchar_t* value) { m_strGg = value; }
    int GetOld() const { return m_nOld; }
    void SetOld(const int& value) { m_nOld = value; }
    CString GetBh() const { return m_strBh; }
    void SetBh(const wchar_t* value) { m_strBh = value; }
    AcGePoint3d GetStartPoint() const { return m_ptStart; }
    void SetStartPoint(const AcGePoint3d& point) { m_ptStart = point; }
    AcGePoint3d GetEndPoint() const { return m_ptEnd; }
    void SetEndPoint(const AcGePoint3d& point) { m_ptEnd = point; }

    // Drawing. Readers give -999999999 (or empty text) when nothing is open
    // or the value is missing, and the two elevations also when the drawing
    // holds one out of range (vemk::IsElevationInRange); writers give 0 when
    // nothing is open.
    virtual double readStartElev() const;
    virtual int writeStartElev(const double& value);
    virtual double readEndElev() const;
    virtual int writeEndElev(const double& value);
    virtual double readZxFt() const;
    virtual int writeZxFt(const double& value);
    // Plan length of the curve.
    virtual double readLong() const;
    // The length follows the geometry: always 0.
    virtual int writeLong(const double& value);
    virtual CString readGg() const;
    virtual int writeGg(const wchar_t* value);
    virtual int readOld() const;
    virtual int writeOld(const int& value);

    // Curve ends; the origin when nothing is open or the entity is no curve.
    AcGePoint3d readStartPoint() const;
    AcGePoint3d readEndPoint() const;
    // Only lines move their ends; 0 for any other entity.
    int writeStartPoint(const AcGePoint3d& point);
    int writeEndPoint(const AcGePoint3d& point);

    // Elevations by end: first at the end nearer the point (the start at a
    // tie), second at the other; false when either is missing.
    bool readElevs(const AcGePoint3d& point, double& first, double& second) const;
    bool writeElevs(const AcGePoint3d& point, double first, double second);
    // Curve end strictly nearer to the point is the start, else the end (and
    // the other way round for the farther end).
    AcGePoint3d readClosestPoint(const AcGePoint3d& point) const;
    AcGePoint3d readOtherPoint(const AcGePoint3d& point) const;
    int writeClosestPoint(const AcGePoint3d& newPoint, const AcGePoint3d& reference);
    int writeOtherPoint(const AcGePoint3d& newPoint, const AcGePoint3d& reference);

    // Cache from drawing: 1 after caching, 0 (cache kept) when the drawing has no value.
    int upDateStartElev();
    int upDateEndElev();
    int upDateZxFt();
    int upDateLong();
    int upDateGg();
    int upDateOld();
    // Always 1.
    int upDateStartPoint();
    int upDateEndPoint();

private:
    // True when the reference point is strictly nearer the start than the end.
    bool IsStartNearer(const AcGePoint3d& point) const;

    double m_dStartElev = 0;
    double m_dEndElev = 0;
    double m_dZxFt = 0.7;
    double m_dLong = 1.0;
    CString m_strGg;
    int m_nOld = 0;
    CString m_strBh;
    AcGePoint3d m_ptStart;
    AcGePoint3d m_ptEnd;
};

// Shallow trench: tagged with the extension type "Kelvo".
class CVemkQg : public CVemkXL {
    VEMK_DECLARE_RUNTIME(CVemkQg)
public:
    CVemkQg();
    CVemkQg(const CVemkQg&) = default;
    CVemkQg& operator=(const CVemkQg&) = default;
    ~CVemkQg() override = default;
    CVemkQg* Clone() const override;
    static CVemkObj* CreateObject();
};

// Duct bank: tagged with the extension type "电力排管".
class CVemkPg : public CVemkXL {
    VEMK_DECLARE_RUNTIME(CVemkPg)
public:
    CVemkPg();
    CVemkPg(const CVemkPg&) = default;
    CVemkPg& operator=(const CVemkPg&) = default;
    ~CVemkPg() override = default;
    CVemkPg* Clone() const override;
    static CVemkObj* CreateObject();
};
