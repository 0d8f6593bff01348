/*
 * Implements the reading state and the group cursor. DxfLoad keeps the first error, the warnings,
 * handle-to-id lookups, the symbol names read so far and the names deferred until the whole file
 * is read. DxfIn walks one DxfRecord's groups by index, decoding numbers, texts, handles and
 * points, and reports each repair through the load. A name or pointer that the file gives before
 * its record is pushed onto deferred_. When the object being read is added, bindDeferredNames
 * gives those names to it; if the object is given up, dropUnboundNames removes them. One of the
 * two must follow each object, or its names pass to the next one. addName clears the found-name
 * cache that named() fills.
 */
#include "DxfLoad.h"

#include "DxfEntityCommon.h"
#include "DxfGroupCodes.h"
#include "DxfSpareGroups.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace cadhost {

namespace {

// The pointer groups some writers give a record's name in.
struct NamedPointer {
    // type and code pick the record kind and its group, table is where a name given instead of a
    // handle is looked up, and what names the group in messages.
    std::string_view type;
    int code;
    DxfSymbol table;
    const char* what;
};
// dxfPointerKind searches this linearly. A pair that is not listed gets kCount, so a name given in
// that group is never looked up as a record.
constexpr NamedPointer kNamedPointers[] = {
    {"DIMSTYLE", 340, DxfSymbol::kStyle, "a dimension style's text style"},
    {"DIMSTYLE", 341, DxfSymbol::kBlock, "a dimension style's leader arrow block"},
    {"DIMSTYLE", 342, DxfSymbol::kBlock, "a dimension style's arrow block"},
    {"DIMSTYLE", 343, DxfSymbol::kBlock, "a dimension style's first arrow block"},
    {"DIMSTYLE", 344, DxfSymbol::kBlock, "a dimension style's second arrow block"},
    {"DIMSTYLE", 345, DxfSymbol::kLinetype, "a dimension style's line type of the dimension line"},
    {"DIMSTYLE", 346, DxfSymbol::kLinetype, "a dimension style's line type of the first extension line"},
    {"DIMSTYLE", 347, DxfSymbol::kLinetype, "a dimension style's line type of the second extension line"},
    {"LTYPE", 340, DxfSymbol::kStyle, "a line type's shape style"},
};

}  // namespace

// 24 bytes hold the 16 hex digits of any 64-bit value plus the terminator; 42 gives "2A".
std::string dxfHandleText(unsigned long long handle) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", handle);
    return text;
}

std::string dxfRecordWord(DxfSymbol table) {
    switch (table) {
    case DxfSymbol::kLayer: return "layer";
    case DxfSymbol::kLinetype: return "line type";
    case DxfSymbol::kStyle: return "text style";
    case DxfSymbol::kBlock: return "block";
    case DxfSymbol::kDimStyle: return "dimension style";
    case DxfSymbol::kRegApp: return "application";
    // kCount is no table: it falls through to the generic word, so the switch covers every
    // enumerator and the function always returns.
    case DxfSymbol::kCount: break;
    }
    return "record";
}

std::string dxfQuoted(const std::wstring& name) {
    std::string text = "\"";
    appendDxfText(text, std::wstring_view(name));
    return text + "\"";
}

// The first match wins. A pair with no match, such as ("LINE", 330), gives kCount and "group 330".
DxfPointerKind dxfPointerKind(std::string_view type, int code) {
    for (const NamedPointer& pointer : kNamedPointers)
        if (pointer.type == type && pointer.code == code) return {pointer.table, pointer.what};
    return {DxfSymbol::kCount, "group " + std::to_string(code)};
}

DxfLoad::DxfLoad(AcDbDatabase* db, DbLoader::Use use) : db_(db), loader_(db, use) {}

// A later failure keeps the first message, but it still returns false, so a caller can always
// write return fail(...).
bool DxfLoad::fail(long line, std::string_view what) {
    if (error_.empty()) error_ = "DXF line " + std::to_string(line) + ": " + std::string(what);
    return false;
}

// The line is charged to the group accounts before the prefixed text is stored.
void DxfLoad::warn(long line, std::string_view what) {
    if (accounts_) accounts_->warned(line);
    warn("DXF line " + std::to_string(line) + ": " + std::string(what));
}

// told_ may leave the text out past its limit; lastWarning_ then holds kNoWarning, so
// completeWarning has nothing to add to.
void DxfLoad::warn(std::string_view what) { lastWarning_ = told_.add(what); }

// Handle 0 is the null id, with no lookup. An id whose stub has no object yet is a forward
// reference, and try_emplace keeps only the first line that named it, which referenceLine gives
// later.
AcDbObjectId DxfLoad::idOf(unsigned long long handle, long line) {
    if (handle == 0) return AcDbObjectId();
    const AcDbObjectId id = loader_.idOf(AcDbHandle::fromValue(handle));
    if (!id.stub()->object) forwardReferences_.try_emplace(handle, line);
    return id;
}

long DxfLoad::referenceLine(unsigned long long handle) const {
    const auto it = forwardReferences_.find(handle);
    return it == forwardReferences_.end() ? 0 : it->second;
}

// Names are keyed upper-cased, so findName's exact try only hits names that are already
// upper-case. The table's cache is cleared because a spelling cached as found may now find this
// record instead.
void DxfLoad::addName(DxfSymbol table, const std::wstring& name, AcDbObjectId id) {
    names_[static_cast<size_t>(table)].emplace(upperCase(name), id);
    foundNames_[static_cast<size_t>(table)].clear();
}

void DxfLoad::forgetFoundNames() {
    for (FoundNames& found : foundNames_) found.clear();
}

AcDbObjectId DxfLoad::findName(DxfSymbol table, const std::wstring& name) const {
    const auto& map = names_[static_cast<size_t>(table)];
    auto it = map.find(name);
    if (it == map.end()) it = map.find(upperCase(name));
    // A record whose name was not valid is found by what it was taken as.
    if (it == map.end()) it = map.find(upperCase(validSymbolName(name)));
    return it == map.end() ? AcDbObjectId() : it->second;
}

void DxfLoad::deferName(DxfSymbol table, std::wstring name, long line, NameSetter set) {
    deferred_.push_back({table, std::move(name), line, std::move(set), AcDbObjectId(), std::string()});
}

void DxfLoad::deferPointer(DxfSymbol table, std::wstring name, long line, NameSetter set, std::string what) {
    deferred_.push_back({table, std::move(name), line, std::move(set), AcDbObjectId(), std::move(what)});
}

// Example: pointer "a dimension style's arrow block", name "X" and a null record give "a dimension
// style's arrow block given by name ("X") instead of a handle: no block taken".
std::string DxfLoad::pointerOutcome(const DeferredName& pointer, AcDbObjectId record) {
    const std::string noun = pointer.table == DxfSymbol::kCount ? std::string("reference") : dxfRecordWord(pointer.table);
    if (pointer.name.empty()) return pointer.pointer + " left empty: no " + noun + " taken";
    if (pointer.table == DxfSymbol::kCount)
        return pointer.pointer + " holds no handle (" + dxfQuoted(pointer.name) + "): no reference taken";
    return pointer.pointer + " given by name (" + dxfQuoted(pointer.name) + ") instead of a handle: " +
           (record.isNull() ? "no " + noun + " taken" : "the " + noun + " of that name taken");
}

// unbound_ is the first deferred name that has no user yet. Each name from it to the end gets
// user, and unbound_ ends at size(), so the next object starts fresh.
void DxfLoad::bindDeferredNames(AcDbObjectId user) {
    for (; unbound_ < deferred_.size(); ++unbound_) deferred_[unbound_].user = user;
}

void DxfLoad::dropUnboundNames() { deferred_.resize(unbound_); }

double DxfIn::parsedReal() {
    double value = 0;
    if (!parseDxfDouble(rawValue(), value)) load_.fail(line() + 1, "number expected");
    return value;
}

// The parse checked first is the common case. Reals are truncated toward zero: "2.7" gives 2,
// while "1e30" lies outside the bounds and fails, giving 0.
long long DxfIn::parsedInteger() {
    long long value = 0;
    if (parseDxfInt(rawValue(), value)) return value;
    // Some programs write integers as reals ("1.0").
    double real = 0;
    // Within the range of long long (2^63) only: converting a larger real is undefined.
    if (parseDxfDouble(rawValue(), real) && real > -0x1p63 && real < 0x1p63) return static_cast<long long>(real);
    load_.fail(line() + 1, "integer expected");
    return 0;
}

// The doubt is told only while untold. A lone surrogate is told every time: 0xD800 is shown as
// "\U+D800".
void DxfLoad::tellUndecodable(long line) {
    if (decoder_.doubtUntold()) warn(line, decoder_.takeDoubt());
    if (const int lone = decoder_.takeLoneSurrogate()) {
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\U+%04X", lone);
        warn(line, "the escape " + std::string(escape) +
                       " stands for half of a character, without its other half: read as U+FFFD");
    }
}

std::wstring DxfIn::text() {
    take();
    std::wstring text = load_.decoder().toWide(rawValue());
    load_.tellUndecodable(line() + 1);
    return text;
}

// The group is charged to the accounts even though the cursor does not move. A real that was not
// finite is kept as "0", matching what real() gave. Only string values keep their blanks.
std::string DxfIn::keptValue() const {
    load_.take(index_);
    if (const DxfNumber* number = record_.number(index_, DxfNumber::kReal); number && number->notFinite) return "0";
    const std::string_view value = rawValue();
    std::string kept = load_.decoder().toUtf8(dxfValueType(code()) == DxfValueType::kString ? value : trimDxfBlanks(value));
    load_.tellUndecodable(line() + 1);
    return kept;
}

// The decode overwrites textBuffer_, so a reference that a caller held from an earlier call
// changes too.
const std::wstring& DxfIn::bufferedText() {
    take();
    load_.decoder().toWide(rawValue(), load_.textBuffer_);
    load_.tellUndecodable(line() + 1);
    return load_.textBuffer_;
}

// find first, so that the common text without nulls is not rewritten by remove.
const std::wstring& DxfIn::bufferedCText() {
    bufferedText();
    std::wstring& text = load_.textBuffer_;
    if (text.find(L'\0') != std::wstring::npos) text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    return text;
}

// The value pre-parsed by the record check is used when present. Otherwise the text is parsed, and
// a failure warns once and gives 0.
unsigned long long DxfIn::handle() {
    take();
    if (const DxfNumber* number = record_.number(index_, DxfNumber::kHandle)) return number->handle;
    unsigned long long value = 0;
    if (!parseDxfHandle(rawValue(), value)) {
        load_.warn(line() + 1, "group " + std::to_string(code()) + " holds no handle (" +
                                   dxfQuoted(load_.decoder().toWide(rawValue())) + "): none taken");
        return 0;
    }
    return value;
}

// A handle, pre-parsed or parsed here, goes through idOf so that its forward references are
// recorded. Anything else is deferred by name, and the caller gets null for now.
AcDbObjectId DxfIn::id(DxfLoad::NameSetter later) {
    take();
    if (const DxfNumber* number = record_.number(index_, DxfNumber::kHandle))
        return load_.idOf(number->handle, line() + 1);
    unsigned long long value = 0;
    if (parseDxfHandle(rawValue(), value)) return load_.idOf(value, line() + 1);
    deferPointer(std::move(later));
    return AcDbObjectId();
}

void DxfIn::deferPointer(DxfLoad::NameSetter later) {
    DxfPointerKind kind = dxfPointerKind(record_.type(), code());
    std::wstring name = load_.decoder().toWide(trimDxfBlanks(rawValue()));
    load_.tellUndecodable(line() + 1);
    load_.deferPointer(kind.table, std::move(name), line() + 1, std::move(later), std::move(kind.what));
}

// A common-data code met after an entity's marker goes to the entity's field for that code. A
// field with no reader drops the group, and it is not kept as spare. Markers (100) never go to the
// entity.
void DxfIn::keepAsSpare() {
    if (load_.entity_ && code() != 100) {
        if (const DxfField<AcDbEntity>* common = dxfEntityGroups().field(0, code())) {
            if (common->in) common->in(*load_.entity_, *this);
            return;
        }
    }
    load_.spareGroups().push_back(spareGroup(load_.readingTable_, load_.readingSection_));
}

// Only references get a line: it marks them for deferSparePointers.
DxfSpareGroup DxfIn::spareGroup(const void* table, int section) const {
    DxfSpareGroup group{table, section, code(), keptValue()};
    if (isDxfReference(group.code)) group.line = line() + 1;
    return group;
}

// Spare references are resolved here, once the object has an id. A handle goes to idOf so that a
// missing object is reported, and a name is deferred, its setter writing the found record's handle
// text into the spare group. Clearing line stops a second pass from deferring it again.
void DxfLoad::deferSparePointers(std::string_view type, AcDbObjectId user) {
    for (DxfSpareGroup& group : spareGroups_) {
        if (group.line == 0) continue;
        // One the file gives no object for is said as a field's reference to
        // it is, and not saved.
        unsigned long long handle = 0;
        if (parseDxfHandle(group.value, handle)) {
            idOf(handle, group.line);
            group.line = 0;
            continue;
        }
        DxfPointerKind kind = dxfPointerKind(type, group.code);
        // Kept as read until the record it names is known; as read, it names
        // nothing and is left out of a save.
        AcDbDatabase* db = db_;
        deferPointer(kind.table, utf8ToWide(group.value), group.line,
                     [db, group](AcDbObject& named, AcDbObjectId record) {
                         setDxfSpareGroupValue(db, named.objectId(), group, dxfHandleText(record.handle().value()));
                     },
                     std::move(kind.what));
        group.line = 0;
    }
    bindDeferredNames(user);
}

// chainPoint takes y and z only when they follow x. If the index did not move, y is searched for
// elsewhere; if it is below x+2, so is z. For a LINE given as 10, 11, 20, 21, y is found by
// coordinateAt, while the cursor stays on 10.
AcGePoint3d DxfIn::point() {
    const int c = code();
    const size_t x = index_;
    AcGePoint3d p = chainPoint();
    // What did not follow x is looked for among the record's other groups.
    if (index_ == x) p.y = realAt(coordinateAt(x, c + 10));
    if (index_ < x + 2) p.z = realAt(coordinateAt(x, c + 20));
    return p;
}

AcGePoint3d DxfIn::chainPoint() {
    const int c = code();
    AcGePoint3d p;
    p.x = real();
    if (nextCode() == c + 10) {
        advance();
        p.y = real();
        if (nextCode() == c + 20) {
            advance();
            p.z = real();
        }
    }
    return p;
}

// A reference is compared by handle value, an unparsable one as -1. On a mismatch the group is not
// taken: "group 280 ("1") of the CLASS: saved as 0".
void DxfIn::takeAsWritten(double written) {
    double value = 0;
    const bool reference = isDxfReference(code());
    if (reference) {
        unsigned long long handle = 0;
        value = parseDxfHandle(trimDxfBlanks(rawValue()), handle) ? static_cast<double>(handle) : -1;
    } else {
        value = dxfValueType(code()) == DxfValueType::kReal ? real() : static_cast<double>(integer());
    }
    if (value == written) {
        take();
        return;
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, written).ptr;
    load_.warn(line() + 1, groupText() + (reference ? ": not saved" : ": saved as " + std::string(text, end)));
}

// A y (code c) may belong to x at c-10, and a z to x at c-20; isDxfPointCode discards candidates
// that are not x codes. A previous x that does not claim this group rules out its candidate code.
size_t DxfIn::pointOf() const {
    const int c = code();
    for (const int x : {c - 10, c - 20}) {
        if (!isDxfPointCode(x)) continue;
        // The x before it, whose coordinates follow it; else the first x of
        // its code, which may come after them (early writers).
        if (const size_t before = record_.previousOf(x, index_)) {
            if (coordinateAt(before, c) == index_) return before;
            continue;
        }
        const size_t after = record_.nextOf(x, index_);
        if (after < record_.size() && coordinateAt(after, c) == index_) return after;
    }
    return 0;
}

void DxfIn::skip(std::string_view why) {
    load_.warn(line() + 1, groupText() + " skipped" + (why.empty() ? std::string() : ": " + std::string(why)));
}

void DxfIn::refuse(std::string_view kept) {
    load_.warn(line() + 1, groupText() + " refused: " + std::string(kept) + " kept");
}

std::string DxfLoad::groupText(std::string_view type, int code, std::string_view value) {
    return "group " + std::to_string(code) + " (" + dxfQuoted(decoder_.toWide(value)) + ") of the " + std::string(type);
}

// Index 0 means none here. The scan forward stops at the next x of the same code or at extended
// data. A forward search over the whole record is accepted only before both, and the backward
// scans stop at the previous same-code x, so a group is never given to a neighbouring point.
size_t DxfIn::coordinateAt(size_t x, int code) const {
    const int own = record_.code(x);
    const size_t size = record_.size();
    // Nearly every record gives a point's groups together: the groups near
    // x settle it, the first after it before the next x of its code or the
    // extended data, else the last before it after the x before it (the
    // groups before that x belong to it).
    size_t i = x + 1;
    for (; i < size && i - x <= DxfRecord::kNear; ++i) {
        const int c = record_.code(i);
        if (c == code) return i;
        if (c == own || c == kDxfXDataStart) break;
    }
    if (i < size && i - x > DxfRecord::kNear) {
        const size_t after = record_.nextOf(code, x);
        if (after < std::min(record_.nextOf(own, x), record_.nextOf(kDxfXDataStart, x))) return after;
    }
    for (i = x; i > 1 && x - i < DxfRecord::kNear;) {
        const int c = record_.code(--i);
        if (c == own) return 0;
        if (c == code) return i;
    }
    if (i <= 1) return 0;
    const size_t before = record_.previousOf(code, x);
    return before > record_.previousOf(own, x) ? before : 0;
}

// The cursor is restored after the read, so a coordinate read out of place does not move it,
// though real() still charges it to the accounts.
double DxfIn::realAt(size_t index) {
    if (index == 0) return 0.0;
    const size_t here = index_;
    index_ = index;
    const double value = real();
    index_ = here;
    return value;
}

std::string DxfIn::keptValueAt(size_t index) {
    const size_t here = index_;
    index_ = index;
    std::string value = keptValue();
    index_ = here;
    return value;
}

// A hit on the raw spelling skips decoding. Only found ids are cached, so an unknown name is
// decoded, looked up and deferred again at each use. A name added later clears the cache through
// addName.
AcDbObjectId DxfIn::named(DxfSymbol table, DxfLoad::NameSetterFunction later) {
    take();
    DxfLoad::FoundNames& found = load_.foundNames_[static_cast<size_t>(table)];
    const std::string_view raw = rawValue();
    if (const auto it = found.find(raw); it != found.end()) return it->second;
    std::wstring name = text();
    const AcDbObjectId id = load_.findName(table, name);
    if (id.isNull() && !name.empty()) load_.deferName(table, std::move(name), line() + 1, later);
    if (!id.isNull()) found.emplace(raw, id);
    return id;
}

}  // namespace cadhost
