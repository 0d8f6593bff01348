#pragma once
// A selection of entities of the current drawing, made by the user or by
// code, narrowed by a selection filter as acedSSGet takes one (types, layers,
// colours, applications of the extended data, "<OR" ... groupings). Each
// selection replaces the one before; the ids come in selection order.
//
//   CQvSelSet selection;
//   if (selection.userSelect(L"选择排管", nullptr, filter.data()) != 0) return;
//   AcDbObjectIdArray ids;
//   selection.asArray(ids);

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "CString.h"

#include <functional>

struct resbuf;

class CQvSelSet {
public:
    // A keyword typed while the user selects, by its global name.
    using KeyWordCallback = std::function<void(const CString& keyword)>;

    // The user selects (picks, windows, "ALL" ... until Enter) at the
    // caller's prompt, printed as the prompt classes print theirs (without
    // one, the host's "Select objects: "). 0 when
    // something was selected, 1 when nothing was, 2 on Esc. The host offers
    // no removal, so removePrompt is only kept for the callers' sake.
    int userSelect(const ACHAR* prompt = nullptr, const ACHAR* removePrompt = nullptr, const resbuf* filter = nullptr);
    // Keywords userSelect also takes (acedInitGet's form, "S"): each one
    // typed calls the callback, and the selection goes on.
    void setKeyWords(const ACHAR* keyWords, KeyWordCallback callback);

    // Without the user; each 0 when something was selected, 1 otherwise.
    // Every entity of the model space.
    int allSelect(const resbuf* filter = nullptr);
    // Every entity of the drawing, model and paper space.
    int filterOnlySelect(const resbuf* filter = nullptr);
    // What the window between two UCS corners holds or crosses.
    int crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2, const resbuf* filter = nullptr);
    // What the polygon through the UCS points holds or crosses (at least three).
    int crossingPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    // What crosses the open line through the UCS points (at least two).
    int fenceSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    // What the pick box at the UCS point holds, nearest first.
    int pointSelect(const AcGePoint3d& point, const resbuf* filter = nullptr);

    int length() const { return m_ids.length(); }
    // Appends the selected ids in selection order.
    void asArray(AcDbObjectIdArray& ids) const;

private:
    // Takes the set acedSSGet made (and frees it): 0 with members, 1 without.
    int take(int result, long* set);
    // A selection of the mode ("CP", "F") through a chain of the UCS points.
    int selectThrough(const ACHAR* mode, const AcGePoint3dArray& points, const resbuf* filter);

    AcDbObjectIdArray m_ids;
    CString m_keyWords;
    KeyWordCallback m_callback;
};
