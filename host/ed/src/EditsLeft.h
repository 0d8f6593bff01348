#pragma once
// What an edit command (MOVE, ROTATE, SCALE, COPY, EXPLODE) left as it was,
// and why. Every edit asks one question of an entity, whether it can be
// done exactly, and the entity's kind answers it (transformBy, or
// DxfCopier's copy and explode, whose status says why not); here the
// answers are said, one line a reason, in a fixed order of reasons:
//
//   1 could not be changed: on a locked layer.
//   2 HATCH, 1 SPLINE could not be copied: the host does not edit them.
//   1 INSERT could not be exploded: its uneven scale would slant 1 CIRCLE.
//   1 LWPOLYLINE could not be exploded: lines and arcs hold no width.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"

namespace cadhost {

// Entities counted by kind in the order first met (their record type:
// "HATCH", "DIMENSION" ...): "2 HATCH, 1 DIMENSION".
struct KindCounts {
    std::vector<std::pair<std::wstring, int>> counts;
    int total = 0;
    void add(const std::wstring& kind);
    std::wstring text() const;
};

class EditsLeft {
public:
    // What the command does to an entity: "changed", "copied", "exploded".
    explicit EditsLeft(const wchar_t* done) : done_(done) {}

    // The entity was left as it was for why; stoppedBy, when not null, is
    // what stopped it (the entity of a reference's block an explode could
    // not place).
    void add(Acad::ErrorStatus why, AcDbObjectId entity, AcDbObjectId stoppedBy = AcDbObjectId::kNull);
    // The lines that say it, each after a line break; empty when nothing was left.
    std::wstring text() const;

private:
    struct Left {
        std::size_t row;  // of the reasons, the one that says it
        Acad::ErrorStatus why;
        KindCounts kinds, stoppers;
    };
    const wchar_t* done_;
    std::vector<Left> left_;
};

}  // namespace cadhost
