#pragma once
// Vemk: the core library's static helpers that every plug-in uses.

#include "AcArray.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "AfxCollections.h"
#include "CString.h"

#include <vector>

class AcDbArc;
class AcDbBlockReference;
class AcDbCurve;
class AcDbEntity;
class AcDbObjectId;
class ArxDbgRbList;
struct resbuf;

class Vemk {
public:
    // Kind of route meeting a well; the same codes as the line-type column of
    // the route specification table.
    enum Xltype { QgXl = 1, PgXl = 2 };

    // Kind of well, stored in the well's "Type" attribute; a stored value
    // outside the named kinds is kept as it is.
    enum WellType : int {
        UnknownWell = 0,
        TkWell = 1,
        QjWell = 2,
        PgJcjWell = 3,
        TempJcqWell = 4,
        SanTongWell = 5,
        SiTongWell = 6,
    };

    // ---- Specification tables ("Xlgg.txt", "wellgg.txt") ----

    // Computation parameters of a route specification, in file order.
    struct stuXlCompute {
        CString strGg;
        double dParam1 = 0;
        double dParam2 = 0;
        double dParam3 = 0;
        double dParam4 = 0;
    };

    // Computation parameters of a well specification: columns 3, 4, 7, 8 and
    // 9 of its line, starting from the defaults callers rely on.
    struct stuWellCompute {
        double dParam1 = 0;
        double dParam2 = 0;
        double dParam3 = 0.2;
        double dParam4 = 1.0;
        double dParam5 = 1.0;
    };

    // Output unchanged when nothing matches.
    static bool GetXlComputeParam(const CString& strGg, stuXlCompute& out);
    // The route kinds are accepted for the callers' sake; only the
    // specification names choose the record.
    static bool GetWellComputeParam(WellType type, const CArray<Xltype>& kinds,
                                    const CStringArray& ggs, stuWellCompute& out);
    static bool GetWellComputeParam(WellType type, const CArray<Xltype>& kinds,
                                    const CStringArray& ggs, double& first, double& second);
    // Names of all shallow-trench, respectively duct-bank, specifications,
    // sorted by name.
    static void GetAllQgGg(CStringArray& names);
    static void GetAllPgGg(CStringArray& names);

    // A command that goes on with its own fallback because the tables have
    // no row for a route specification, respectively a well kind, says so
    // with these: "\n Quorvel提示: 规格表…中没有线路规格"…", " and the
    // fallback ("有线路没有规格, " for a route without one). Once per specification and once per well kind while a
    // SpecNoteRun lives (one command run); outside one every note is said.
    static void NoteNoXlGg(const CString& strGg, const wchar_t* fallback);
    static void NoteNoWellGg(WellType type, const wchar_t* fallback);
    class SpecNoteRun {
    public:
        SpecNoteRun();
        ~SpecNoteRun();
        SpecNoteRun(const SpecNoteRun&) = delete;
        SpecNoteRun& operator=(const SpecNoteRun&) = delete;
    };

    // The path as the file system spells the file it names (or, for a file
    // that is not there, as far as its folders were found): for messages,
    // which then name the file as the user finds it.
    static CString PathOnDisk(const CString& path);

    // ---- Selection filters, settings file, numeric helpers, progress ----

    // New filter chains for acedSSGet (release with acutRelRb); null when
    // one cannot be built.
    static resbuf* BulidXlSelFilter();
    static resbuf* BulidQgSelFilter();
    static resbuf* BulidPgSelFilter();
    static resbuf* BulidWellSelFilter();
    static resbuf* BulidTempPgFilter();
    static resbuf* BulidMainXlFilter();
    static resbuf* BulidMainPgFilter();
    static resbuf* GetRoadCenterLineFilter(bool byLayer);

    // "Sys\VemkSet.ini" beside the core library's folder. Keys are unique
    // across the whole file. An empty or missing value gives defaultText
    // (when not null); values are cut at 780 characters.
    static CString GetVemkSetIni(const CString& section, const CString& key, const wchar_t* defaultText);
    static int SetVemkSetIni(const CString& section, const CString& key, const CString& value);
    // The path of that file, as its messages name it.
    static CString GetVemkSetIniPath();

    // y on the line through (x1, y1) and (x2, y2) at x; y1 when x1 == x2.
    static double LineNC(double x1, double y1, double x2, double y2, double x);
    // The direction in which a label along angle reads the right way up.
    static double CalcDimAng(double angle);
    // Survey (direction != 0) to drawing coordinates and back, with the
    // road design product's parameters; in and out may be the same array.
    static int TransCoord(const double in[3], double out[3], int direction);
    // Pick tolerance in paper millimetres.
    static double GetSearchTol();
    // Checks the chain against the expected value types (0 ends the list,
    // 5000 matches any): 0 when all match, -n for a wrong item n, n when
    // the chain ended at item n.
    static int CheckResbuf(const resbuf* chain, ...);
    // Prints one overwriting progress line; 0 when the user pressed Esc.
    static int PrintProcessAndCheckEcs(const CString& text, int spinner);

    // Zooms (window, no margin) so that the point is in view; a point already
    // in view changes nothing. "cmdecho" is left at 0 after a zoom.
    static void PutPtInView(AcGePoint3d& point);
    static void PutPtInView(AcArray<AcGePoint3d>& points);
    static void PutPtInView(std::vector<AcGePoint3d>& points);
    static void PutPtInView(double point[3]);
    // Lower-left and upper-right corners of the view, from its variables,
    // in the coordinates they are given in (the UCS); RTNORM.
    static int screenpt(double lowerLeft[3], double upperRight[3]);
    // Corners of the current view in the WCS.
    static void getViewCorner(AcGePoint3d& upperLeft, AcGePoint3d& lowerLeft, AcGePoint3d& lowerRight,
                              AcGePoint3d& upperRight);
    // A temporary marker (gone at the next redraw): a polygon of segments
    // sides, with an arrow when viewRelative > 0 (size then follows the view).
    static void DrawVectorCircle(AcGePoint3d centre, double size, int segments, int color, double viewRelative);

    // ---- Drawing setup, layers, line types, named dictionaries ----

    // Output scale (500 without a setup object or at 1 or less).
    static double GetCtbl();
    // Drawing units per paper millimetre.
    static double GetDimDis();
    static AcDbObjectId GetQvTxtStyleId();
    // Paper millimetres (2.8 without a setup object or below 1).
    static double GetTextHeight();
    static double GetChineseTextHeight();
    // Labels follow the reference road's chainage direction.
    static bool DimIsRefStake();
    // Whether the working drawing has its setup object, whose scale and text
    // style every label is drawn with; without one it prints that
    // "QvDwgSetup" must run first, so that a label command that then draws
    // nothing does not end as if it had succeeded.
    static bool CheckDwgSetup();

    // The layer, made when missing; an existing one is unlocked and on.
    static AcDbObjectId GetLayer(const CString& name);
    // An existing layer is returned unchanged; colour -999999999 keeps the
    // default colour.
    static AcDbObjectId CreateLayer(const wchar_t* name, int colorIndex, const wchar_t* linetype);
    // The labels' layer, made (or unlocked and switched on) as GetLayer does.
    static void GetDimLayerName(CString& name);
    // Whether the entity lies on the labels' layer (names without regard to case).
    static bool IsOnDimLayer(const AcDbEntity* entity);
    // From the drawing, else loaded from "acadiso.lin"; null when neither.
    static AcDbObjectId GetLineTypeId(const CString& name);

    // Sub-dictionaries of the per-road elevation-file choices.
    static const CString& kQvZhBgFile;
    static const CString& kQvSjBgFile;
    static const CString& kQvZrBgFile;
    // One string (group 1000) under dict/key of the named-object dictionary.
    static bool WriteNamedDictionary(const CString& dict, const CString& key, const CString& value);
    static CString ReadNamedDictionary(const CString& dict, const CString& key);
    // ---- Values, points and curves ----

    // A real value of -9999999 or less (or a NaN) means "no value".
    static int IsValidData(double value);
    static int IsInValidData(double value);
    // The result-buffer value type of a DXF group code (RTREAL, RTSTR ...;
    // binary chunks and codes of no listed kind give the code itself, other
    // codes RTNONE).
    static int DXFToType(int code);
    // True only when the first point is strictly nearer the reference point
    // in plan (Z ignored); a tie is false.
    static bool IsFirstPointNear(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& reference);
    // The length of the curve projected on the WCS XY plane; eInvalidInput
    // (length unchanged) when no curve can be measured.
    static Acad::ErrorStatus JSCurvePMLength(AcDbCurve* curve, double& length);
    // The name of the referenced block; empty when it cannot be found or the
    // id is no block reference.
    static CString GetBlockName(AcDbBlockReference* reference);
    static CString GetBlockName(AcDbObjectId id);

    // ---- Blocks, picking, curves and problem marks ----

    // Inserts block from drawing path (read once: a block already defined is
    // used as it is) with its attributes; 1 on success, 0 when nothing was
    // inserted.
    static int InsertBlk(const CString& path, CString blockName, AcGePoint3d position, double rotation,
                         double scale, AcDbObjectId& refId, const wchar_t* layer);
    static bool GetBlkInsertPoint(const AcDbObjectId& id, AcGePoint3d& position);
    static void WriteTempPgFlag(AcDbObjectId id);
    // A new two-vertex polyline along the arc, in the current space.
    static AcDbObjectId ArcToPL(AcDbArc* arc, double startWidth, double endWidth);
    // The end of the curve farther from point.
    static bool GetAnotherPoint(const AcDbObjectId& curve, const AcGePoint3d& point, AcGePoint3d& other);
    // Asks for one entity; of those under the pick box that pass filter, the
    // one nearest the pick point (of block references the pick lies in, the
    // one whose insertion point is nearest: a well picked at its insertion
    // point though a neighbour's symbol covers it). RTNORM, RTNONE (nothing picked), RTERROR
    // (nothing passing the filter), RTKWORD (keywords gets the word typed) or
    // the prompt's own result (RTCAN). point: the pick in WCS, or the
    // insertion point of a picked block reference.
    static int SelectEnt(const CString& prompt, CString& keywords, resbuf* filter, AcDbObjectId& id,
                         AcGePoint3d& point);
    // SelectEnt that asks again, as a user would be asked, after a pick that
    // finds nothing or nothing filter passes, saying so first
    // ("没有选中实体, 请重新选择。"): in a script the next line then answers
    // the prompt again, never runs as a command. RTNORM, RTKWORD, RTNONE
    // (Enter) or RTCAN.
    static int PickEnt(const CString& prompt, CString& keywords, resbuf* filter, AcDbObjectId& id,
                       AcGePoint3d& point);
    static void DrawFlag(AcGePoint3d position, double size);
    static void ClearFlag();

    // ---- Curves meeting at a point ----

    // The curves passing filter that end within 1 drawing unit of point in
    // plan (the window around it is brought into view first); false when the
    // filter lets through something that is not a curve.
    static bool GetAdjacentEdges(AcGePoint3d& point, AcArray<AcDbObjectId>& edges, ArxDbgRbList filter);

    // ---- Per-road elevation files ----

    // The path stored for the road in dict (one of the kQv*BgFile names),
    // keyed by the road's stake code; empty when none.
    static CString GetBgFile(const CString& dict, const AcDbObjectId& centreLine);
    static bool GLBgFile(const CString& dict, const CString& path, const AcDbObjectId& centreLine);

    // ---- Choosing an elevation file ----

    // Kinds of road elevation file: natural ground (*.bgz), design (*.bgs),
    // road composite information (*.gx).
    enum enumElevFile { kNatureElevFile = 0, kDesignElevFile = 1, kRoadInfoFile = 2 };
    // A file-open dialog for the kind, in folder when it is not empty; the
    // chosen path, empty when cancelled or for an unknown kind.
    static CString SelectElevFile(enumElevFile kind, const CString& folder);

    // ---- Defining cable objects, well kinds and topology ----

    // Makes the curve a shallow trench, respectively a duct bank, with the
    // layer, colour, line type and width that mark it; a line, arc or 2-D/3-D
    // polyline is first replaced by a lightweight polyline, whose id the
    // caller then gets. 1 on success, 0 when the entity is no curve or cannot
    // be opened for write (a type tag already written stays). A duct bank
    // defined again only takes the new existing-line state.
    static int DefQg(AcDbObjectId& id, bool existing);
    static int DefPg(AcDbObjectId& id, bool existing);
    // Makes the block reference a well on the wells' layer; its attributes
    // are left as they are.
    static int DefWell(AcDbObjectId id);
    // Route to route or well to well attributes; false for anything else,
    // for the same id twice or when either cannot be opened.
    static bool CopyProperty(AcDbObjectId source, AcDbObjectId target);
    // A duct bank's colour tells its existing-line state and whether both end
    // elevations are set; a user's own colour counts as "not set".
    static void SetPgElevStatus(AcDbObjectId ductBank, bool elevationsSet);
    static bool GetPgElevStatus(AcDbObjectId ductBank);
    // Carries the temporary duct-bank mark, whatever its value.
    static bool IsTempPg(AcDbObjectId ductBank);

    // Block name (also the library drawing's name) and display name of a
    // kind; "TempWell" and "未知井" for any value outside the kinds.
    static CString GetWellBlackName(WellType type);
    static CString GetWellName(WellType type);
    // The kind a well takes from the kinds of the routes ending in it.
    static WellType GetWellType(const CArray<Xltype>& kinds);
    // The one answer to "which kind is this well", for numbering, labels,
    // erasing, moving and counting: its stored kind ("Type") when one is
    // stored, else the kind its block shows; a "TempWell" or a block of no
    // kind is read by the routes ending in it (the unknown kind while
    // CVemkData asks for the block alone). UnknownWell for anything else.
    static WellType GetWellType(AcDbObjectId well);
    // The same for a well whose routes the caller has already found at its
    // insertion point (FindEntAtPoint with BulidXlSelFilter and the default
    // reach), so that they are not looked for a second time.
    static WellType GetWellType(AcDbObjectId well, const AcArray<AcDbObjectId>& routesAtWell);

    // Well numbers count per kind; the wells of a kind are those GetWellType
    // calls of it. Every well of the drawing of the kind.
    static void GetWellsOfType(WellType type, AcArray<AcDbObjectId>& wells);
    // One above the greatest number among the other wells of the well's
    // kind; 1 when none of them has one.
    static int GetNextWellNumber(AcDbObjectId well);
    // The number the well may carry among the other wells of its kind:
    // `number` itself when none of them carries it (or it is no number),
    // else GetNextWellNumber.
    static int GetFreeWellNumber(AcDbObjectId well, int number);
    // After the well's block became the kind's: a kind it stores follows,
    // and a number another well of the kind carries gives way to the next.
    // True when the number changed (its labels are the caller's to redraw).
    // While a WellKindRun lives, the number weighed is the one the well
    // carried when the run first changed its kind, unless something else
    // renumbered it since.
    static bool FollowWellKind(AcDbObjectId well, WellType type);
    // One command run that may change a well's kind more than once: a route
    // drawn to a well meets it before the command knows whether the route
    // goes on from there, and the well takes in between a kind the routes
    // at last do not call for. Its number is then settled by the kind it
    // ends with, not by one of the kinds in between.
    class WellKindRun {
    public:
        WellKindRun();
        ~WellKindRun();
        WellKindRun(const WellKindRun&) = delete;
        WellKindRun& operator=(const WellKindRun&) = delete;
    };

    // Entities passing filter around point, scale·3/1000 drawing units each
    // way. Curves stay when their nearer end lies within the tolerance
    // (paper millimetres; 0 or less: 3), block references when their
    // insertion point lies strictly within it, anything else always. Ordered
    // by the plan angle in which curves leave the point, ties in selection
    // (creation) order. Returns the number found.
    static int FindEntAtPoint(AcGePoint3d point, resbuf* filter, double scale, AcArray<AcDbObjectId>& ids,
                              double tol);
    // Wells at the point within tol paper millimetres (0 or less: the
    // well-symbol size); true when there is one.
    static bool FindWell(AcGePoint3d point, AcArray<AcDbObjectId>& wells, double tol);
    // Kinds and specifications of the routes ending in the well, in the
    // order of their leaving angle; false when none or not a block reference.
    static bool GetWellLinkInfo(AcDbObjectId well, CArray<Xltype>& kinds, CStringArray& specs);
    // The routes ending in the well, in the same order; false when none or
    // not a block reference.
    static bool GetWellRoutes(AcDbObjectId well, AcArray<AcDbObjectId>& routes);
    // The routes ending at the point: those whose nearer end lies within the
    // default reach (FindEntAtPoint with BulidXlSelFilter), in its order, but
    // for those whose end lies at another well, nearer to it than the point,
    // which end there: a well a reach away lends the point none of its
    // routes. Returns the number found.
    static int GetRoutesEndingAt(AcGePoint3d point, AcArray<AcDbObjectId>& routes);
    // Kinds of the given routes, in their order; ids that are no route are
    // passed over.
    static void GetRouteKinds(const AcArray<AcDbObjectId>& routes, CArray<Xltype>& kinds);
    // Well-symbol size in drawing units for the current output scale, from
    // the table file "User\qvzrtpz.ini" or the default table.
    static double GetWellScale();
    // The reference road centre line: the only road of the drawing, or the
    // one the user picks.
    static bool SelectAxis(AcDbObjectId& centreLine);
    // The longest chain of connected curves through mustContain.
    static bool GetLongestPath(const AcArray<AcDbObjectId>& curves, const AcDbObjectId& mustContain, double tol,
                               AcArray<AcDbObjectId>& path, bool& allUsed);

private:
    Vemk() = delete;

    // Bulge of the arc from start to end angle (counter-clockwise).
    static double CalcBugle(double startAngle, double endAngle);
    // Replaces a line, arc or 2-D/3-D polyline by a lightweight polyline
    // (closure and xdata kept); null id for anything else.
    static AcDbObjectId CurveToLWPL(AcDbObjectId curve);
    friend struct VemkPrivateAccess;
};
