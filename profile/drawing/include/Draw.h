#pragma once
// One sheet of a profile output: its frame and title block, the sheet-number
// circle, for plan-and-profile sheets the locked viewport of the plan strip
// on the layout "纵断裁图" and the north block, and the profile placed inside
// the frame and handed to the drawing engine (CDmDraw).
//
//   if (!PrepareSheetOutput()) return;             // once, before the first sheet
//   for (i ...) {
//       CDraw sheet(&sheets[i], &pub, &ct, first + i, first + n - 1, &corner);
//       double w, h; int stop = 0;
//       if (sheet.Run(&w, &h, &stop, i == n - 1)) corner.x += w + gap;
//       if (stop) break;
//   }
//
// Frame, circle, texts, north block and viewport stay in the drawing and
// are not recorded in the profile's drawn-entity list.

#include "AcGePoint3d.h"
#include "CString.h"
#include "DmData.h"
#include "DmParams.h"

// Once before the first sheet: the sheet layout when plan-and-profile sheets
// are drawn, the regional label styles and the slope decimals. False (the
// output stops) when the layout cannot be made or the settings file has no
// "PdDimXsw", each with its message.
bool PrepareSheetOutput();
// Stores the plan-and-profile sheet mode in the context; in that mode gets
// (or makes) the layout "纵断裁图", stores its block id and makes it current
// in paper space with the world UCS. False, with "创建布局失败!", when no
// layout results.
bool CreateSheetLayout();

class CDraw {
public:
    // Borrowed for the sheet's life; insertPoint is the sheet's lower left corner.
    CDraw(stuDmData* data, stuDmPubParam* pub, stuDmCtParam* ct, int sheetNo, int lastSheetNo,
          AcGePoint3d* insertPoint)
        : m_pData(data), m_pPub(pub), m_pCt(ct), insertPoint(insertPoint), sheetNo(sheetNo),
          lastSheetNo(lastSheetNo) {}
    virtual ~CDraw() = default;

    // Frames the sheet, cuts its plan strip (plan-and-profile sheets) and
    // draws its profile inside: 1 with the sheet's size in the outputs; 0
    // when the profile has no extent (the sheet is skipped) or on Esc during
    // the plan strip, which sets *stop (the whole output ends).
    int Run(double* sheetWidth, double* sheetHeight, int* stop, int isLastSheet);

protected:
    // The frame at the sheet's corner for a content of fw x fh: the sheet's
    // size and the corner of its content. 1 with no frame when the profile
    // is a single sheet or frames are off; 0 (sheet fw x fh, origin at the
    // sheet's corner) when no standard sheet fits or the frame fails.
    int DrawSheetFrame(double fw, double fh, AcGePoint3d& origin, double& sheetWidth, double& sheetHeight,
                       int isLastSheet);
    // The circle with this sheet's number over the sheet total, from Q.
    void DrawSheetNumber(const AcGePoint3d& q);
    // The north arrow, turned back by the plan strip's rotation, from Q.
    void DrawNorthBlock(const AcGePoint3d& q);
    // The titles of the "CD" style: project name and sheet title.
    void FormatSheetTitles(CString& project, CString& title) const;
    // The locked viewport at corner (lower left, paper) showing the strip's
    // plan window turned level. 0 without a viewport (a strip under one
    // unit) or on Esc, which sets *stop.
    int CutPlanViewport(const stuDmData& strip, AcGePoint3d corner, int* stop);

    stuDmData* m_pData;
    stuDmPubParam* m_pPub;
    stuDmCtParam* m_pCt;
    AcGePoint3d* insertPoint;
    int sheetNo;
    int lastSheetNo;
};
