#pragma once
// The profile command "DmHz": the pipeline picked from the plan, the
// settings, the stake line and the elevation sources settled, the profile
// extracted and divided into sheets, and the sheets drawn side by side.
// Each step that ends the command prints only its own message (a cancelled
// pick or dialog none); the drawing is not touched before the sheets are
// placed, apart from the pick's marker flags.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DmData.h"
#include "DmDivide.h"
#include "DmParams.h"

#include <functional>
#include <vector>

class ArxDbgRbList;

// The LISP function "DmHz": any argument asks for the cut-sheet page and
// division into sheets, none for the whole profile as one piece. The text
// style "VaDadizezo" is current during the command (when the drawing has
// it) and the one before afterwards; the pick's marker flags are erased.
// Always nil, RTNORM.
int LispDmHz();
// The command (mode 2, the section type the dialog opens with); always false.
bool DoDmHz(int mode, bool hasArgs);

// ---- Pick

// Asks for start and end wells (or a ring of routes, keyword "C") until one
// pipeline results, which replaces pipelines; picked set true. False on Esc,
// on Enter at the start well, or after "选择管线数据混乱，请重新选择..." when the
// pipeline cannot be built. The picked routes' highlight is taken off.
bool PickProfilePipeline(std::vector<CDmGx>& pipelines, bool& picked);
// The pipelines' plan length is within what a profile can be made of
// (kMaxDmPlanLength); else false after "\n管线长度超过%.0f米，不能绘制纵断面!".
bool CheckDmPlanLength(const std::vector<CDmGx>& pipelines);
// One pick of wells and routes in profile order: RTNORM with wells and
// routes, RTERROR when the pick gave no usable run (asked again), RTNONE or
// RTCAN at the start well. emptyExits chooses the start prompt naming
// Enter rather than Esc.
int PickWellsAndRoutes(ArxDbgRbList& wellFilter, ArxDbgRbList& routeFilter, AcDbObjectIdArray& wells,
                       AcDbObjectIdArray& routes, bool emptyExits);

// ---- Settings

// The settings dialog (the cut-sheet page unless hideCutPage); on OK 1 with
// both records, the drawing scale, the single-sheet flag (= hideCutPage) and
// the frame flag set; 0 when cancelled, records untouched.
int ShowProfileSettings(int mode, bool picked, bool hideCutPage, stuDmCtParam& ct, stuDmPubParam& pub);
// The road name of the stake line the section type asks (the first route,
// the public stake line or none); empty when that line has no chainage.
CString GetProfileRoadName(const AcDbObjectId& firstRoute, const stuDmPubParam& pub);
// Settles the stake line (asking the user for the road when road chainage
// has none yet) with its range ends and curves; 0, with its message or
// silently for section type 1 without a line, when it cannot.
int PrepareStakeLine(stuDmPubParam& pub, stuDmCtParam& ct, std::vector<CDmGx>& pipelines);
// For plan-and-profile sheets along a road: both end wells lie on the road
// (else 0 with its message). Always sets the first and last well points.
int CheckPipelineChainage(stuDmPubParam& pub, std::vector<CDmGx>& pipelines);
// The elevation files the methods need and the parameters do not name yet:
// the road's linked file, else the user's choice in the work directory;
// 0 with its message when none is chosen (silently when the cross-section
// files dialog is cancelled).
int SelectNatureSourceFile(stuDmPubParam& pub, std::vector<CDmGx>& pipelines);
int SelectDesignSourceFile(stuDmPubParam& pub, std::vector<CDmGx>& pipelines);

// ---- Extraction and division (parameters from the profile context)

// The profile of the pipelines with the grid points of discrete natural
// ground: extracted, chainage direction settled, sampled, checked, then one
// sheet (single-sheet flag) or divided; true when sheets result.
bool ExtractAndDivide(const std::vector<CDmGx>& pipelines, const AcGePoint3dArray& points,
                      std::vector<stuDmData>& sheets, double size);
// Nodes, segments and pipe-length samples of every pipeline into dm (both
// emptied first); the number of pipelines, 0 on failure with its message.
int ExtractDmData(const std::vector<CDmGx>& pipelines, stuDmData& dm, double size);
// The ground lines and calculation samples of every pipeline (emptied
// first); design ground only with road chainage or in section type 1. 1.
int SampleElevations(stuDmData& dm, const AcGePoint3dArray& points);
// The cut lines of the division: none in this command. 1 when dm has a
// pipeline, else 0.
int CollectCutLines(const stuDmData& dm, std::vector<stuDmCutLine>& out);

// ---- Output

// Asks for the insertion point until one is given (Enter asks again); false
// with "\n 绘断面图取消" on anything else. The point in the WCS.
bool AskProfileInsertionPoint(AcGePoint3d& point);

// Draws one sheet with its lower left corner at corner: true with its width
// and height in drawing units; stop set when the output must end.
using ProfileSheetDrawer = std::function<bool(stuDmData& sheet, int sheetNo, int lastSheetNo, AcGePoint3d& corner,
                                              bool isLastSheet, double& width, double& height, int& stop)>;
// Asks for the insertion point and draws the sheets from it, numbered from
// the context's first sheet number, each next one to the right by the
// sheet's width and 200 paper mm; a sheet that fails without stop is
// skipped, one with stop ends the output (false). "OSMODE" is 0 while the
// sheets are drawn and as before on every way out.
bool PlaceSheets(std::vector<stuDmData>& sheets, const ProfileSheetDrawer& drawSheet);
// The sheet output prepared (false when it cannot be) and the sheets placed
// as above, each drawn with its frame and stored by CDraw; false without
// sheets.
bool DrawSheets(std::vector<stuDmData>& sheets);
