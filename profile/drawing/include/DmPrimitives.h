#pragma once
// What the profile's drawing elements draw with: appending to model space
// (recording the id in the drawn-entity list when addToList is set), lines
// of constant width, single-line texts, the ticks and texts of table cells,
// slope marks, ground symbols and the scale captions under the table.
// They read the registered calculator, the parameters and the placement of
// the profile context, so they may be called only while a profile is drawn.
//
// Lengths named "mm" are paper millimetres; every other length and point is
// in drawing units. A text height of kDmNoValue is the default height (the
// public parameters' text height); texts take the public parameters' width
// factor; nothing sets a layer, colour or text style. Empty texts are not
// drawn (a null id). An entity whose append fails is deleted by the
// primitive that made it.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DmSamples.h"

class AcDbEntity;
class AcDbText;

// Always the working drawing's model space. A null id, with a message, when
// it cannot be opened for write; the entity then stays the caller's. The
// entity stays open.
AcDbObjectId AppendToModelSpace(AcDbEntity* entity, int addToList);
// The same, and the entity is closed when appended.
AcDbObjectId AppendAndClose(AcDbEntity* entity, int addToList);

AcDbObjectId DrawWidthLine(AcGePoint3d p1, AcGePoint3d p2, int addToList, double width);

AcDbObjectId DrawTextLeftBottom(CString text, AcGePoint3d point, double rotation, double height, int addToList);
AcDbObjectId DrawTextLeftTop(CString text, AcGePoint3d point, double rotation, double height, int addToList);
AcDbObjectId DrawTextCenterBottom(CString text, AcGePoint3d point, double rotation, double height, int addToList);
AcDbObjectId DrawTextCenterMiddle(CString text, AcGePoint3d point, double rotation, double height, int addToList);
// Host text modes: horizontal 0 left, 1 centre, 2 right; vertical 1 bottom,
// 2 middle, 3 top.
AcDbObjectId DrawTextAligned(CString text, AcGePoint3d point, int horizontalMode, int verticalMode, int addToList,
                             double height, double rotation);
// Centre/middle, rotation 0, the default height.
AcDbObjectId DrawCenteredText(CString text, AcGePoint3d point, int addToList);

// The text in the middle of the table row at the chainage; 1.
int DrawRowText(double rowBaseY, double zh, double rowHeightMm, const CString& text, int addToList);
// Vertical ticks (tickMm long) centred on both points and the text centred
// between them at p1's height; 0, drawing nothing, for an empty text.
int DrawSpanLabel(double tickMm, AcGePoint3d p1, AcGePoint3d p2, const CString& text, int addToList);
// The formatted length between the row's points at two chainages, with
// ticks spanning the row.
int DrawLengthCell(double rowBaseY, double zh1, double zh2, double rowHeightMm, double length, int addToList);
// A vertical tick centred on the point and the text beside it reading
// upwards: left of it (foot towards the tick) or right (top towards it);
// stacked moves it one text line further out. 1.
int DrawTickWithText(AcGePoint3d point, double tickMm, const CString& text, int addToList, bool left, bool stacked,
                     double height);
// The slope sign of a table cell from p1 to p2: kind 0 rising, 1 falling,
// 2 level; any other kind draws nothing. texts at the quarter points,
// moved off the middle line when the span is too short for them. 1.
int DrawSlopeMark(double rowHeightMm, AcGePoint3d p1, AcGePoint3d p2, const CString& text1, const CString& text2,
                  int kind, int addToList);
// The block "DMFH" every 30 mm along the curve from 15 mm on, turned along
// the curve's direction towards +X.
void DrawGroundSymbols(AcDbObjectId curve, int addToList);
// The scale captions (and, but for the "CD" style, the title bar) under the
// table; not recorded. 1.
int DrawScaleCaptions();

// A new text (not in a drawing) with the modes, position and alignment
// point at the point; the height as given.
AcDbText* MakeDmText(const CString& text, const AcGePoint3d& point, double height, int horizontalMode,
                     int verticalMode, double rotation, double widthFactor);
// The text's width at the height, measured in the current text style at
// width factor 0.7; characters × height ÷ 2 when it cannot be measured.
double DmTextWidth(const CString& text, double height);
