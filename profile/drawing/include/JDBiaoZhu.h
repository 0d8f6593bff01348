#pragma once
// The node labels above the wells: a vertical line from the ground up with
// the well's road chainage along it and an inclined leader carrying the
// well's number and kind. Recorded in the drawn-entity list.

#include "AcGePoint3d.h"
#include "DmEnt.h"

class CDmJd;

class CJDBiaoZhu : public CDmEnt {
public:
    // The node to label next; borrowed from the profile data.
    void SetJd(CDmJd* jd) { m_pJd = jd; }
    CDmJd* GetJd() const { return m_pJd; }
    virtual int Draw() = 0;

protected:
    CDmJd* m_pJd = nullptr;
};

class CJDBiaoZhuForCd : public CJDBiaoZhu {
public:
    // The label of the node that is set (nothing without one); always 1.
    int Draw() override;
    // The node's ground point.
    AcGePoint3d GetBasePoint();
    // Where the label line ends below the 17 mm rise: 5 mm above the top
    // elevation when the labels are aligned (DQJdBz), else the node label
    // line length above the ground.
    AcGePoint3d GetTopPoint();
};
