// Traces and the dimensions the host has no class for (every kind but the
// aligned one) are kept as read, yet MOVE, ROTATE and SCALE must take them
// along: their points, angles and normal are edited where they stand in the
// groups, and whatever else the record holds is written back as it came.
// The rules are those a reader that edits such records applies: points in
// the world's coordinates follow the edit; points and angles in the
// entity's own plane are taken to the plane the edit gives it, whose normal
// is that of the edited X and Y axes of the old plane.

#include "DxfKept.h"

#include "DxfLaterForms.h"
#include "DxfTagReader.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "GeOcs.h"
#include "TextEncoding.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

namespace {

using Group = DxfRawGroups::Group;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// How a kind's group is edited.
enum class Edit { kWorldPoint, kPlanePoint, kPlaneAngle };

struct EditedGroup {
    int code;
    Edit edit;
};

// The kinds edited here: their groups, and whether their picture is a block
// of their own (2) that goes with them unless they were drawn from a copy of
// it at a point (12).
struct EditedKind {
    std::string_view type;
    std::vector<EditedGroup> groups;
    bool hasThickness;
    bool hasPicture;
};

const EditedKind* editedKind(std::string_view type) {
    static const EditedKind kinds[] = {
        {"TRACE",
         {{10, Edit::kPlanePoint}, {11, Edit::kPlanePoint}, {12, Edit::kPlanePoint}, {13, Edit::kPlanePoint}},
         true,
         false},
        {"DIMENSION",
         {{11, Edit::kPlanePoint}, {16, Edit::kPlanePoint}, {12, Edit::kPlanePoint}, {53, Edit::kPlaneAngle},
          {51, Edit::kPlaneAngle}, {50, Edit::kPlaneAngle}, {10, Edit::kWorldPoint}, {13, Edit::kWorldPoint},
          {14, Edit::kWorldPoint}, {15, Edit::kWorldPoint}},
         false,
         true},
        // An arc's dimension gives its leader's points (16, 17) in the world.
        {"ARC_DIMENSION",
         {{11, Edit::kPlanePoint}, {12, Edit::kPlanePoint}, {53, Edit::kPlaneAngle}, {51, Edit::kPlaneAngle},
          {10, Edit::kWorldPoint}, {13, Edit::kWorldPoint}, {14, Edit::kWorldPoint}, {15, Edit::kWorldPoint},
          {16, Edit::kWorldPoint}, {17, Edit::kWorldPoint}},
         false,
         true},
    };
    for (const EditedKind& kind : kinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

std::string realText(double value) {
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 2, value).ptr;
    std::string text(buffer, end);
    // Other readers tell reals by the point: 1 is written "1.0".
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

// The record's own groups (those before its followers), read and edited.
class OwnGroups {
public:
    explicit OwnGroups(DxfRawGroups& raw) : groups_(raw.groups()), end_(raw.followersAt()) {}

    // The first group of the code; nothing when absent or not a number.
    std::optional<double> real(int code) const {
        const size_t at = find(code);
        double value = 0.0;
        if (at == end_ || !parseDxfDouble(groups_[at].value, value) || !std::isfinite(value)) return std::nullopt;
        return value;
    }

    // A point is there when its X and Y are; Z is 0 when not given.
    std::optional<AcGePoint3d> point(int code) const {
        const auto x = real(code), y = real(code + 10);
        if (!x || !y) return std::nullopt;
        return AcGePoint3d(*x, *y, real(code + 20).value_or(0.0));
    }

    void setReal(int code, double value) {
        const size_t at = find(code);
        if (at != end_) groups_[at].value = realText(value);
    }

    // Z is written where the point had one, or where it leaves the plane z = 0.
    void setPoint(int code, const AcGePoint3d& p) {
        setReal(code, p.x);
        setReal(code + 10, p.y);
        if (find(code + 20) != end_) setReal(code + 20, p.z);
        else if (p.z != 0.0) insert(find(code + 10) + 1, {code + 20, realText(p.z)});
    }

    // A normal not given is the world's Z, and one that is, is then left unsaid.
    void setNormal(const AcGeVector3d& n, bool keepsSections) {
        if (find(210) != end_) {
            setPoint(210, AcGePoint3d(n.x, n.y, n.z));
            return;
        }
        if (n == AcGeVector3d::kZAxis) return;
        size_t at = end_;
        // In the common section of a record with markers, whose second marker ends it.
        if (keepsSections) {
            int markers = 0;
            for (size_t i = 0; i < end_; ++i)
                if (groups_[i].code == 100 && ++markers == 2) {
                    at = i;
                    break;
                }
        }
        insert(at, {210, realText(n.x)});
        insert(at + 1, {220, realText(n.y)});
        insert(at + 2, {230, realText(n.z)});
    }

    std::string text(int code) const {
        const size_t at = find(code);
        return at == end_ ? std::string() : groups_[at].value;
    }

private:
    size_t find(int code) const {
        for (size_t i = 0; i < end_; ++i)
            if (groups_[i].code == code) return i;
        return end_;
    }
    void insert(size_t at, Group g) {
        groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(at), std::move(g));
        ++end_;
    }

    std::vector<Group>& groups_;
    size_t end_;
};

// The entities of the dimension's picture follow it; one that cannot (of a
// kind no edit takes) stays, as the dimension's own block is redrawn by the
// program that reads it next.
void transformPicture(AcDbDatabase* db, const std::string& name, const AcGeMatrix3d& xform) {
    if (!db || name.empty()) return;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectId blockId;
    const std::wstring wide = utf8ToWide(name);
    const bool found = table->getAt(wide.c_str(), blockId) == Acad::eOk;
    table->close();
    if (!found) return;
    std::vector<AcDbObjectId> ids;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        if (block.openStatus() != Acad::eOk || block->isLayout()) return;
        AcDbBlockTableRecordIterator* made = nullptr;
        if (block->newIterator(made) != Acad::eOk) return;
        // Freed whatever is thrown on the way (memory running out).
        const std::unique_ptr<AcDbBlockTableRecordIterator> it(made);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
        }
    }
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->transformBy(xform);
    }
}

}  // namespace

bool DxfKeptEntity::isEdited() const { return editedKind(info.dxfName) != nullptr; }

std::string DxfKeptEntity::pictureName() const {
    const EditedKind* kind = editedKind(info.dxfName);
    if (!kind || !kind->hasPicture) return std::string();
    for (size_t i = 0; i < groups.followersAt(); ++i)
        if (groups.groups()[i].code == 2) return groups.groups()[i].value;
    return std::string();
}

Acad::ErrorStatus DxfKeptEntity::subTransformBy(const AcGeMatrix3d& xform) {
    const EditedKind* kind = editedKind(info.dxfName);
    if (!kind) return Acad::eNotApplicable;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    OwnGroups own(groups);
    const std::optional<AcGePoint3d> given = own.point(210);
    AcGeVector3d normal = given ? AcGeVector3d(given->x, given->y, given->z) : AcGeVector3d::kZAxis;
    if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
    const Ocs from(normal.normal());
    const AcGeVector3d edited = editedNormal(xform, from);
    if (edited.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    const Ocs to(edited);
    std::optional<double> thickness = kind->hasThickness ? own.real(39) : std::nullopt;
    if (thickness && !editedThickness(xform, from.normal(), to.normal(), *thickness))
        return Acad::eCannotScaleNonUniformly;
    for (const EditedGroup& g : kind->groups) {
        if (g.edit == Edit::kPlaneAngle) {
            if (const auto degrees = own.real(g.code)) {
                const AcGeVector3d turned = to.toOcs(xform * from.direction(*degrees * kDegree));
                own.setReal(g.code, std::atan2(turned.y, turned.x) / kDegree);
            }
        } else if (const auto p = own.point(g.code)) {
            own.setPoint(g.code, g.edit == Edit::kWorldPoint ? xform * *p : to.toOcs(xform * from.toWorld(*p)));
        }
    }
    if (thickness) own.setReal(39, *thickness);
    own.setNormal(to.normal(), !isDxfOldForm(groups));
    if (kind->hasPicture && !own.point(12)) transformPicture(database(), own.text(2), xform);
    return Acad::eOk;
}

}  // namespace cadhost
