#pragma once
// The sheet frame of a drawing sheet: outer border, inner border and title
// block, drawn into model space at a scale (drawing units per paper
// millimetre). The geometry is described in outside/DUDIR/README.md.
//
//   stuQvHztkParam param;
//   param.dScale = 0.5;  // 1:500
//   CQvHztk frame(param);
//   resbuf* answer = frame.DrawTukuangEx(AcGePoint2d(0, 0), 420, 297, false, 0, false, true,
//                                        L"Title", L"Subtitle", 50.0, 20.0, 0.5, 3.0);
//   ...                  // RT3DPOINT outer lower-left, RT3DPOINT inner lower-left,
//   acutRelRb(answer);   // RTREAL inner width, inner height, title length, title height

#include "AcGePoint2d.h"

struct resbuf;

struct stuQvHztkParam {
    double dScale = 1.0;  // drawing units per paper millimetre
};

class CQvHztk {
public:
    explicit CQvHztk(const stuQvHztkParam& param) : m_param(param) {}
    virtual ~CQvHztk() = default;

    // length and width: the sheet in paper mm (length the long side, laid
    // horizontally unless portrait). titleStyle: 0 a block in the inner
    // border's lower right corner, 1 a strip along its bottom, 2 along its
    // top, 3 both strips; no block without withTitle. reserved is not used.
    // titleLength and titleHeight: the corner block's size (a strip runs the
    // inner width at titleHeight); borderWidth: the inner border's line
    // width; textHeight: the titles' height; all paper mm. The answer chain
    // is the caller's (acutRelRb); null when the sheet has no size or the
    // drawing cannot be written.
    resbuf* DrawTukuangEx(const AcGePoint2d& origin, double length, double width, bool portrait, int titleStyle,
                          bool reserved, bool withTitle, const wchar_t* title1, const wchar_t* title2,
                          double titleLength, double titleHeight, double borderWidth, double textHeight) const;

private:
    stuQvHztkParam m_param;
};
