#pragma once
// The pipelines of a profile: wells (nodes) joined by pipe segments, with
// the branch pipes that leave the chain at its wells. Every well and route is
// held as a clone of its cable object (CVemkWell, CVemkXL and its kinds):
// the model reads and sets the clones' cached values only, never the
// drawing, and copying a model copies every clone.
//
// A segment points at its start and end node. On its own it points at two
// nodes embedded in it; inside a pipeline CDmGxPipe::LinkJds points it at
// the pipeline's node vector, so its pointers are valid only while that
// pipeline keeps its nodes. Copies of a pipeline link to their own nodes.
//
//   CDmGx gx(segments, nodes);           // empty unless nodes == segments + 1 > 1
//   gx.vecGd[0].pEndJd == &gx.vecJd[1];  // true

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DmSamples.h"
#include "Vemk.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <cassert>
#include <cstddef>
#include <vector>

// Owner of one cable-object clone (T = CVemkWell or CVemkXL).
template <class T>
class CDmGxEntEx {
public:
    // A new, empty object of class T.
    CDmGxEntEx() : pEnt(new T) {}
    // No clone when the source has none.
    CDmGxEntEx(const CDmGxEntEx& other) : pEnt(other.pEnt ? other.pEnt->Clone() : nullptr) {}
    CDmGxEntEx& operator=(const CDmGxEntEx& other) {
        if (this == &other) return *this;
        delete pEnt;
        pEnt = other.pEnt ? other.pEnt->Clone() : nullptr;
        return *this;
    }
    virtual ~CDmGxEntEx() { delete pEnt; }

    // Keeps a Clone of the object (of its most derived class) in place of
    // the current clone.
    void SetEnt(const T& ent) {
        T* clone = ent.Clone();  // before the delete: ent may be the current clone
        delete pEnt;
        pEnt = clone;
    }

    T* pEnt;  // owned; null only after copying from a holder without a clone
};

// A bare node: a well and nothing else.
class CDmGxJdEx : public CDmGxEntEx<CVemkWell> {};

// A segment: a route between a start node and an end node.
template <class J>
class CDmGxGdEx : public CDmGxEntEx<CVemkXL> {
public:
    CDmGxGdEx() = default;
    // Pointers that the source keeps at its own nodes point at the copy's own
    // nodes; pointers into a pipeline are copied (a segment copied out of a
    // pipeline still points at that pipeline's nodes).
    CDmGxGdEx(const CDmGxGdEx& other)
        : CDmGxEntEx<CVemkXL>(other), jdStart(other.jdStart), jdEnd(other.jdEnd) {
        CopyOutsideLinks(other);
    }
    CDmGxGdEx& operator=(const CDmGxGdEx& other) {
        if (this == &other) return *this;
        CopyOutsideLinks(other);
        jdStart = other.jdStart;
        jdEnd = other.jdEnd;
        CDmGxEntEx<CVemkXL>::operator=(other);
        return *this;
    }
    ~CDmGxGdEx() override = default;

    // Null points back at the segment's own node.
    void SetStartJd(J* jd) { pStartJd = jd ? jd : &jdStart; }
    void SetEndJd(J* jd) { pEndJd = jd ? jd : &jdEnd; }
    J* GetStartJd() const { return pStartJd; }
    J* GetEndJd() const { return pEndJd; }

    J* pStartJd = &jdStart;  // not owned
    J* pEndJd = &jdEnd;      // not owned
    J jdStart;
    J jdEnd;

private:
    bool IsOwnNode(const J* jd) const { return jd == &jdStart || jd == &jdEnd; }
    void CopyOutsideLinks(const CDmGxGdEx& other) {
        if (!other.IsOwnNode(other.pStartJd)) pStartJd = other.pStartJd;
        if (!other.IsOwnNode(other.pEndJd)) pEndJd = other.pEndJd;
    }
};

// A branch pipe leaving a well of the pipeline; its two bare nodes are not
// used.
class CDmSubGd : public CDmGxGdEx<CDmGxJdEx> {
public:
    CString strBh;                   // numbers of the wells at its ends, near end first, "-" between
    double dNearElev = kDmNoValue;   // elevation of its end at the well
    double dSlope = kDmNoValue;      // (far elevation - near elevation) / length
    CString strText2;                // reserved; not stored
    double dAngle = kDmNoValue;      // from the pipeline to the branch at the well, radians
    int nSide = 2;                   // 0 left, 1 right of the chainage direction, 2 not known
    double dReserved1 = 0;
    double dReserved2 = 0;           // not stored
    bool bOtherSide = false;
    bool bRising = true;             // the far end lies at least as high as the near end
};

// One well of a pipeline. The well clone caches number, elevations, type,
// road chainage, the elevations of the pipes arriving and leaving (Upbg,
// Downbg), block name and insertion point.
class CDmJd : public CDmGxJdEx {
public:
    double dZh = kDmNoValue;     // profile chainage
    double dAngle = kDmNoValue;  // between the two routes meeting here, radians
    std::vector<CDmSubGd> vecSubGd;
    int nEndLink = 0;            // 1 on an end well that an outside route continues
    CString strWellName;         // display name of the well's kind
    Vemk::stuWellCompute stuCompute;  // the third value is the sump depth below the lowest pipe
};

// A crossing pipe of a segment; nothing fills these and they are not stored.
class CDmCrossGd : public CDmGxGdEx<CDmJd> {
public:
    double dZh = kDmNoValue;
    double dValue = kDmNoValue;
    AcGePoint3d ptCross;
};

// One pipe segment: the route between two neighbouring wells (its clone a
// CVemkQg or a CVemkPg).
class CDmGd : public CDmGxGdEx<CDmJd> {
public:
    // The plan length of the part between the clip chainages (the route's
    // whole length when neither is set), in proportion to the route length
    // over the node chainages.
    double GetClipLength() const;

    std::vector<CDmCrossGd> vecCrossGd;  // not stored
    double dReserved1 = 0;
    double dReserved2 = 0;
    double dClipStartZh = kDmNoValue;  // where a sheet cuts the segment; no value: at its node
    double dClipEndZh = kDmNoValue;
    AcGePoint3d ptClipStart;           // plan points of the clip chainages; not stored
    AcGePoint3d ptClipEnd;
    double dReserved3 = 0;             // the segment's start mileage
    std::vector<stuDmGdLong> vecGdLong;
    int bSameDir = 1;                  // 1 when the route curve runs from the start well to the end well
    std::vector<stuDmZh> vecZh;        // stake list
    int nXlType = 0;                   // Vemk::Xltype; 0 until the builder sets it
    Vemk::stuXlCompute stuXlCompute;
    double dPipeSize = 0;              // the fourth computation value x 1000, millimetres
};

// A pipeline: segment i runs from node i to node i + 1, so a filled pipeline
// has at least two nodes and one node more than segments.
template <class G, class J>
class CDmGxPipe {
public:
    CDmGxPipe() = default;
    // Stays empty when the vectors break the rule above.
    CDmGxPipe(const std::vector<G>& gds, const std::vector<J>& jds) { SetGdJd(gds, jds); }
    CDmGxPipe(const CDmGxPipe& other) : vecGd(other.vecGd), vecJd(other.vecJd) { LinkJds(); }
    CDmGxPipe& operator=(const CDmGxPipe& other) {
        if (this == &other) return *this;
        vecGd = other.vecGd;
        vecJd = other.vecJd;
        LinkJds();
        return *this;
    }
    virtual ~CDmGxPipe() = default;

    // 1 with both vectors copied in and linked when jds has more than one
    // node and exactly one more than gds; 0 with nothing changed otherwise.
    int SetGdJd(const std::vector<G>& gds, const std::vector<J>& jds) {
        if (jds.size() <= 1 || jds.size() != gds.size() + 1) return 0;
        vecGd = gds;
        vecJd = jds;
        LinkJds();
        return 1;
    }

    // Points segment i at nodes i and i + 1 of this pipeline; needed after
    // every change of the vectors. Too few nodes is the caller's error.
    void LinkJds() {
        for (std::size_t i = 0; i < vecGd.size(); ++i) {
            assert(i + 1 < vecJd.size());
            vecGd[i].SetStartJd(i < vecJd.size() ? &vecJd[i] : nullptr);
            vecGd[i].SetEndJd(i + 1 < vecJd.size() ? &vecJd[i + 1] : nullptr);
        }
    }

    // Fills the pipeline from the plan: a node holding a copy of each well
    // and a segment holding a copy of each route, route i joining wells i
    // and i + 1; the wells and routes are only read. 1 when at least one
    // segment resulted; 0, the pipeline left empty, for fewer than two wells,
    // a count that breaks the rule above, or an id that does not open as a
    // well, respectively a route.
    int CreateFromPlan(const AcDbObjectIdArray& wells, const AcDbObjectIdArray& routes);

    // The wells of the nodes and the routes of the segments, in order (a
    // holder without a clone gives a null id at its place).
    AcDbObjectIdArray GetJdIds() const { return IdsOf(vecJd); }
    AcDbObjectIdArray GetGdIds() const { return IdsOf(vecGd); }

    std::vector<G> vecGd;
    std::vector<J> vecJd;

private:
    template <class E>
    static AcDbObjectIdArray IdsOf(const std::vector<E>& entries) {
        AcDbObjectIdArray ids(0, 8);
        for (const E& entry : entries) ids.append(entry.pEnt ? entry.pEnt->GetId() : AcDbObjectId());
        return ids;
    }
};

// One pipeline of a profile, with the range of segment indices the profile
// edit may change. The range is not stored: every construction, a copy
// included, starts with the whole pipeline; assignment copies it.
class CDmGx : public CDmGxPipe<CDmGd, CDmJd> {
public:
    CDmGx() = default;
    CDmGx(const std::vector<CDmGd>& gds, const std::vector<CDmJd>& jds) : CDmGxPipe(gds, jds) {}
    CDmGx(const CDmGx& other) : CDmGxPipe(other) {}
    CDmGx& operator=(const CDmGx&) = default;
    ~CDmGx() override = default;

    int nEditFirst = 0;
    int nEditLast = 9999999;
};

// A new wrapper, open for read, of the most derived registered well class
// that accepts the entity; the caller owns it (deleting it closes it). Null
// when the id does not open (erased entities included) or is no well.
CVemkWell* OpenWellById(const AcDbObjectId& id);
