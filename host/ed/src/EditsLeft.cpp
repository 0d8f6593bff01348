#include "EditsLeft.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "AcDbObjectPointer.h"
#include "DxfRecordType.h"
#include "TextEncoding.h"

namespace cadhost {

namespace {

// How a reason is said: after the count (by kind, "2 HATCH", or a bare
// number), with {done} the command's word and {stoppers} the kinds that
// stopped a reference. The first row that fits is the one; the row of
// eOk fits whatever else an edit answered, with {status} its name.
enum class Stopped { kNo, kYes, kEither };

struct Reason {
    Acad::ErrorStatus why;
    Stopped stopped;      // by an entity of a reference's block
    const wchar_t* only;  // the command's word it is said for; null: any
    bool byKind;
    const wchar_t* one;
    const wchar_t* many;
};

const Reason kReasons[] = {
    {Acad::eOnLockedLayer, Stopped::kNo, nullptr, false, L" could not be {done}: on a locked layer.",
     L" could not be {done}: on a locked layer."},
    {Acad::eNotApplicable, Stopped::kNo, L"exploded", false, L" was not able to be exploded.",
     L" were not able to be exploded."},
    {Acad::eNotApplicable, Stopped::kNo, nullptr, true, L" could not be {done}: the host does not edit them.",
     L" could not be {done}: the host does not edit them."},
    {Acad::eNotApplicable, Stopped::kYes, nullptr, true,
     L" could not be {done}: its block holds {stoppers}, which the host does not edit.",
     L" could not be {done}: their blocks hold {stoppers}, which the host does not edit."},
    {Acad::eCannotScaleNonUniformly, Stopped::kYes, nullptr, true,
     L" could not be {done}: its uneven scale would slant {stoppers}.",
     L" could not be {done}: their uneven scales would slant {stoppers}."},
    {Acad::eCannotExplodeEntity, Stopped::kNo, nullptr, true, L" could not be {done}: lines and arcs hold no width.",
     L" could not be {done}: lines and arcs hold no width."},
    {Acad::eOk, Stopped::kEither, nullptr, true, L" could not be {done} ({status}).",
     L" could not be {done} ({status})."},
    {Acad::eOutOfRange, Stopped::kEither, L"copied", true, L" could not be added: the drawing has no handle left.",
     L" could not be added: the drawing has no handle left."},
    {Acad::eOutOfRange, Stopped::kEither, nullptr, true, L" could not be {done}: the drawing has no handle left.",
     L" could not be {done}: the drawing has no handle left."},
};

// The row of kReasons that says why.
std::size_t reasonFor(Acad::ErrorStatus why, bool stopped, std::wstring_view done) {
    const auto fits = [&](const Reason& r) {
        return r.why == why && (r.stopped == Stopped::kEither || (r.stopped == Stopped::kYes) == stopped) &&
               (!r.only || done == r.only);
    };
    const auto* found = std::find_if(std::begin(kReasons), std::end(kReasons), fits);
    if (found == std::end(kReasons))
        found = std::find_if(std::begin(kReasons), std::end(kReasons),
                             [](const Reason& r) { return r.why == Acad::eOk; });
    return static_cast<std::size_t>(found - std::begin(kReasons));
}

// The kind an object is filed as, as the messages name it.
std::wstring kindOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead, true);
    if (object.openStatus() != Acad::eOk) return L"object";
    const std::string type = dxfRecordType(*object.object());
    return type.empty() ? L"object" : utf8ToWide(type);
}

void replace(std::wstring& text, std::wstring_view what, const std::wstring& with) {
    if (const size_t at = text.find(what); at != std::wstring::npos) text.replace(at, what.size(), with);
}

}  // namespace

void KindCounts::add(const std::wstring& kind) {
    ++total;
    for (auto& [name, count] : counts)
        if (name == kind) {
            ++count;
            return;
        }
    counts.emplace_back(kind, 1);
}

std::wstring KindCounts::text() const {
    std::wstring text;
    for (const auto& [kind, count] : counts)
        text += (text.empty() ? L"" : L", ") + std::to_wstring(count) + L" " + kind;
    return text;
}

void EditsLeft::add(Acad::ErrorStatus why, AcDbObjectId entity, AcDbObjectId stoppedBy) {
    const std::size_t row = reasonFor(why, !stoppedBy.isNull(), done_);
    // One line a reason; the reason of any other answer names it, one line each.
    auto it = std::find_if(left_.begin(), left_.end(), [&](const Left& l) {
        return l.row == row && (kReasons[row].why != Acad::eOk || l.why == why);
    });
    if (it == left_.end()) it = left_.insert(left_.end(), Left{row, why, {}, {}});
    it->kinds.add(kindOf(entity));
    if (!stoppedBy.isNull()) it->stoppers.add(kindOf(stoppedBy));
}

std::wstring EditsLeft::text() const {
    std::wstring said;
    for (std::size_t row = 0; row < std::size(kReasons); ++row)
        for (const Left& l : left_) {
            if (l.row != row) continue;
            const Reason& reason = kReasons[row];
            std::wstring line = reason.byKind ? l.kinds.text() : std::to_wstring(l.kinds.total);
            line += l.kinds.total == 1 ? reason.one : reason.many;
            replace(line, L"{done}", done_);
            replace(line, L"{stoppers}", l.stoppers.text());
            replace(line, L"{status}", Acad::errorStatusName(l.why));
            said += L"\n" + line;
        }
    return said;
}

}  // namespace cadhost
