#include "WellOutlineTable.h"

#include "AcEdDisplay.h"
#include "AcGeMatrix3d.h"
#include "AcGeVector3d.h"
#include "NoCase.h"
#include "QvKRTBase.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

constexpr double kCircleStep = 0.1;  // along the unscaled circle, drawing units
constexpr double kPi = 3.14159265358979323846;

// The axis turned by angle about Z.
AcGeVector3d turned(const AcGeVector3d& axis, double angle) {
    AcGeVector3d v = axis;
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// What a table line gives: a shape and size, or why it cannot serve.
enum class RowFault { kNone, kNotARow, kBadSize };
struct stuWellInfoRow {
    RowFault fault = RowFault::kNone;
    CString why;  // for the user, when there is a fault
    bool circle = false;
    double e = 0, g = 0;  // nominal size, E along X and G along Y
};

// A size of a symbol at scale 1 is in paper millimetres, as every symbol is
// drawn: one beyond the largest symbol (1e308) would make a mask that hides
// the whole plan, one below the smallest (1e-300) a mask no one sees.
enum class SizeRead { kSize, kNotPositive, kOutOfRange };
SizeRead readSize(const CString& text, double& value) {
    const vemk::FileNumber kind = vemk::ReadFileNumber(text, vemk::kSymbolSize, value);
    if (kind == vemk::FileNumber::kNumber) return SizeRead::kSize;
    if (kind == vemk::FileNumber::kOutOfRange && std::wcstod(CString(text).Trim(), nullptr) > 0)
        return SizeRead::kOutOfRange;
    return SizeRead::kNotPositive;
}
CString outOfRange(const CString& text) {
    return vemk::FileNumberFault(vemk::FileNumber::kOutOfRange, text, vemk::kSymbolSize);
}

// The block name a line is for: its first field, whole. A line typed with
// full-width commas names its block all the same, so that the line is said
// and the wells of its block skipped, as for any line that cannot serve.
CString lineBlockName(const CString& line) {
    int comma = line.Find(L',');
    const int wide = line.Find(L'，');
    if (wide >= 0 && (comma < 0 || wide < comma)) comma = wide;
    return CString(comma < 0 ? line : line.Left(comma)).Trim();
}
stuWellInfoRow parseRow(const CString& line) {
    stuWellInfoRow row;
    auto fault = [&row](RowFault kind, const CString& why) {
        row.fault = kind;
        row.why = why;
        return row;
    };
    CStringArray fields;
    QvKRTBase::SplitString(line, L",", fields);
    if (fields.GetSize() != 3) return fault(RowFault::kNotARow, L"应为以半角逗号分隔的块名,形状,尺寸三项");
    const CString shape = CString(fields[1]).MakeUpper();
    if (shape == L"RECT") {
        CStringArray sides;
        QvKRTBase::SplitString(fields[2], L"-", sides);
        const CString shown = L"矩形尺寸\"" + fields[2] + L"\"";
        const CString why = shown + L"应为以-连接的两个正数";
        if (sides.GetSize() != 2) return fault(RowFault::kNotARow, why);
        double* const extents[] = {&row.e, &row.g};
        for (int i = 0; i < 2; ++i) {
            switch (readSize(sides[i], *extents[i])) {
            case SizeRead::kSize: break;
            case SizeRead::kNotPositive: return fault(RowFault::kBadSize, why);
            case SizeRead::kOutOfRange: return fault(RowFault::kBadSize, shown + L"中" + outOfRange(sides[i]));
            }
        }
        return row;
    }
    if (shape == L"CIRCLE") {
        double radius = 0;
        switch (readSize(fields[2], radius)) {
        case SizeRead::kSize: break;
        case SizeRead::kNotPositive: return fault(RowFault::kBadSize, L"圆半径\"" + fields[2] + L"\"不是正数");
        case SizeRead::kOutOfRange: return fault(RowFault::kBadSize, L"圆半径" + outOfRange(fields[2]));
        }
        row.circle = true;
        row.e = row.g = 2 * radius;
        return row;
    }
    return fault(RowFault::kNotARow, L"形状\"" + fields[1] + L"\"不是CIRCLE或RECT");
}

bool isNoteOrBlank(const CString& line) {
    const CString trimmed = CString(line).Trim();
    return trimmed.IsEmpty() || trimmed.Find(L"//") == 0;
}

}  // namespace

bool IsWellInfoLineFor(const CString& line, const CString& blockName) {
    return cadhost::equalsNoCase(lineBlockName(line).GetString(), CString(blockName).Trim().GetString());
}

bool ReadWellInfoTable(CStringArray& lines) {
    const CString path = QV::GetInstallDir() + L"User\\WellBlockinfo.txt";
    CStringArray all;
    if (!QvKRTBase::ReadFileLines(path, all, L"")) return false;  // every line: the numbers hold
    lines.RemoveAll();
    std::vector<int> lineNumbers;  // of the lines kept, in the file
    for (int i = 0; i < all.GetSize(); ++i) {
        if (isNoteOrBlank(all[i])) continue;
        CString why;
        // The first line of a block is its line: a second one is said, as a
        // user who added it meant something by it, and left out.
        for (int k = 0; k < lines.GetSize() && why.IsEmpty(); ++k)
            if (IsWellInfoLineFor(lines[k], lineBlockName(all[i])))
                why.Format(L"块名%s已在第%d行给出", lineBlockName(all[i]).GetString(), lineNumbers[k]);
        const bool repeated = !why.IsEmpty();
        if (!repeated) why = parseRow(all[i]).why;
        if (!why.IsEmpty())
            acutPrintf(L"\n井信息文件%s第%d行不能使用: %s!", Vemk::PathOnDisk(path).GetString(), i + 1, why.GetString());
        if (repeated) continue;
        lines.Add(all[i]);
        lineNumbers.push_back(i + 1);
    }
    return true;
}

bool FindWellInfoLine(const CStringArray& lines, const CString& blockName, CString& line) {
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (IsWellInfoLineFor(lines[i], blockName)) {
            line = lines[i];
            return true;
        }
    }
    return false;
}

bool ReadWellOutline(const CString& infoLine, const AcGePoint3d& p, double& e, double& g,
                     std::vector<AcGePoint3d>& points) {
    const stuWellInfoRow row = parseRow(infoLine);
    if (row.fault == RowFault::kBadSize) acutPrintf(L"\n井信息文件错误!");
    if (row.fault != RowFault::kNone) return false;
    e = row.e;
    g = row.g;
    if (!row.circle) {
        for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
            points.emplace_back(p.x + sx * e / 2, p.y + sy * g / 2, p.z);
        return true;
    }
    // Points every step along the circle from P + (r, 0), counter-clockwise,
    // while the distance stays below its length.
    const double r = e / 2;
    const double length = 2 * kPi * r;
    for (int i = 0; i * kCircleStep < length; ++i) {
        const double angle = i * kCircleStep / r;
        points.emplace_back(p.x + r * std::cos(angle), p.y + r * std::sin(angle), p.z);
    }
    return true;
}

std::vector<AcGePoint3d> PlaceWellOutline(const std::vector<AcGePoint3d>& points, const AcGePoint3d& p,
                                          double rotation, double sx, double sy) {
    const AcGeMatrix3d placing =
        AcGeMatrix3d::alignCoordSys(p, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, p,
                                    turned(AcGeVector3d::kXAxis, rotation) * sx,
                                    turned(AcGeVector3d::kYAxis, rotation) * sy, AcGeVector3d::kZAxis);
    std::vector<AcGePoint3d> placed;
    for (const AcGePoint3d& point : points) placed.push_back(placing * point);
    return placed;
}
