#pragma once
// The label records of one labelled entity (a well, a route, a duct bank):
// named values and the entities that make up each label, per label kind (the
// section). They live in the entity's extension dictionary, the label
// entities linked by handle, so they are saved with the drawing, follow undo,
// and stay behind when the entity is copied (a copy or a split piece starts
// without labels).
//
//   CDimManager records(routeId);
//   if (records.openStatus() != Acad::eOk) return;          // "标注自动更新没有成功!"
//   records.deleteDim(CDimManager::kXzDimName);              // the old label goes
//   records.dimEntRec(CDimManager::kXzDimName, textId);     // the new one is linked
//   records.dimDrawRec(CDimManager::kXzDimName, L"dDist", 2.5);
//   ...
//   CDimManager::UpdateDim(routeId);                         // after the route changed

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "CString.h"

class CDimManager {
public:
    // The kinds of the toolset's route and well labels. Stored in every
    // labelled drawing: never to change.
    static const ACHAR* const kXzDimName;    // "XzDim"
    static const ACHAR* const kWellDimName;  // "WellDim"

    // Binds to the entity; opens nothing beyond testing it can be written.
    explicit CDimManager(AcDbObjectId entity);
    // eOk when the entity can be opened for write; otherwise why not (erased,
    // on a locked layer ...), and every other call answers the same.
    Acad::ErrorStatus openStatus() const { return m_status; }
    AcDbObjectId entityId() const { return m_entity; }

    // One value per section and key (both without regard to case); a value
    // written again replaces the one before, whatever its type.
    Acad::ErrorStatus dimDrawRec(const ACHAR* section, const ACHAR* key, const ACHAR* value);
    Acad::ErrorStatus dimDrawRec(const ACHAR* section, const ACHAR* key, double value);
    Acad::ErrorStatus dimDrawRec(const ACHAR* section, const ACHAR* key, long value);
    Acad::ErrorStatus dimDrawRec(const ACHAR* section, const ACHAR* key, int value);
    Acad::ErrorStatus dimDrawRec(const ACHAR* section, const ACHAR* key, const AcGePoint3d& value);
    Acad::ErrorStatus dimDrawRec(const ACHAR* section, const ACHAR* key, AcDbObjectId value);
    // eKeyNotFound when the section has no such key, eWrongObjectType when
    // it holds another type (int and long read each other); the value is
    // then left as it was.
    Acad::ErrorStatus getDimDrawRec(const ACHAR* section, const ACHAR* key, CString& value) const;
    Acad::ErrorStatus getDimDrawRec(const ACHAR* section, const ACHAR* key, double& value) const;
    Acad::ErrorStatus getDimDrawRec(const ACHAR* section, const ACHAR* key, long& value) const;
    Acad::ErrorStatus getDimDrawRec(const ACHAR* section, const ACHAR* key, int& value) const;
    Acad::ErrorStatus getDimDrawRec(const ACHAR* section, const ACHAR* key, AcGePoint3d& value) const;
    Acad::ErrorStatus getDimDrawRec(const ACHAR* section, const ACHAR* key, AcDbObjectId& value) const;

    // Links one entity of the section's label to the labelled entity.
    Acad::ErrorStatus dimEntRec(const ACHAR* section, AcDbObjectId labelEntity);
    // The label of that kind goes: its linked entities are erased and its
    // records removed; the other kinds stay. A linked entity that cannot be
    // erased (locked layer) stays linked, with the records, and its status is
    // returned; entities already gone are simply dropped.
    Acad::ErrorStatus deleteDim(const ACHAR* section);

    // After the entity changed: the facade registered under each kind
    // recorded on it rebuilds its label (Redraw, with the kind, the entity
    // and force 0); kinds without a facade are skipped. eOk also for an
    // entity without records; the read failure when it cannot be read.
    static Acad::ErrorStatus UpdateDim(AcDbObjectId entity);
    // Every label of every kind goes, as deleteDim; eOk for an entity
    // without records.
    static Acad::ErrorStatus DeleteDim(AcDbObjectId entity);
    // Every record goes and the linked entities stay: for records that came
    // with a copy and name another entity's label. eOk for an entity
    // without records.
    static Acad::ErrorStatus ForgetDim(AcDbObjectId entity);
    // The entities linked to the labels of every kind recorded on the entity,
    // as the records name them (some may be gone). Empty, eOk, for an entity
    // without records; the open failure for one that cannot be read.
    static Acad::ErrorStatus GetDimEnts(AcDbObjectId entity, AcDbObjectIdArray& labelEntities);

private:
    AcDbObjectId m_entity;
    Acad::ErrorStatus m_status;
};
