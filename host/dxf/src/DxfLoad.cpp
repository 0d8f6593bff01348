#include "DxfLoad.h"

#include "DxfGroupCodes.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

DxfLoad::DxfLoad(AcDbDatabase* db) : db_(db), loader_(db) {}

bool DxfLoad::fail(long line, std::string_view what) {
    if (error_.empty()) error_ = "DXF line " + std::to_string(line) + ": " + std::string(what);
    return false;
}

void DxfLoad::warn(long line, std::string_view what) { warn("DXF line " + std::to_string(line) + ": " + std::string(what)); }

void DxfLoad::warn(std::string_view what) { lastWarning_ = told_.add(what); }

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
    deferred_.push_back({table, std::move(name), line, set, AcDbObjectId()});
}

void DxfLoad::bindDeferredNames(AcDbObjectId user) {
    for (; unbound_ < deferred_.size(); ++unbound_) deferred_[unbound_].user = user;
}

void DxfLoad::dropUnboundNames() { deferred_.resize(unbound_); }

double DxfIn::real() {
    if (const DxfNumber* number = record_.number(index_, DxfNumber::kReal)) return number->real;
    double value = 0;
    if (!parseDxfDouble(rawValue(), value)) load_.fail(line() + 1, "number expected");
    return value;
}

long long DxfIn::integer() {
    if (const DxfNumber* number = record_.number(index_, DxfNumber::kInteger)) return number->integer;
    long long value = 0;
    if (parseDxfInt(rawValue(), value)) return value;
    // Some programs write integers as reals ("1.0").
    double real = 0;
    // Within the range of long long (2^63) only: converting a larger real is undefined.
    if (parseDxfDouble(rawValue(), real) && real > -0x1p63 && real < 0x1p63) return static_cast<long long>(real);
    load_.fail(line() + 1, "integer expected");
    return 0;
}

void DxfLoad::tellUndecodable(long line) {
    if (decoder_.undecodableUntold()) warn(line, decoder_.takeUndecodable());
}

std::wstring DxfIn::text() {
    std::wstring text = load_.decoder().toWide(rawValue());
    load_.tellUndecodable(line() + 1);
    return text;
}

std::string DxfIn::keptValue() const {
    const std::string_view value = rawValue();
    std::string kept = load_.decoder().toUtf8(dxfValueType(code()) == DxfValueType::kString ? value : trimDxfBlanks(value));
    load_.tellUndecodable(line() + 1);
    return kept;
}

const std::wstring& DxfIn::bufferedText() {
    load_.decoder().toWide(rawValue(), load_.textBuffer_);
    load_.tellUndecodable(line() + 1);
    return load_.textBuffer_;
}

const std::wstring& DxfIn::bufferedCText() {
    bufferedText();
    std::wstring& text = load_.textBuffer_;
    if (text.find(L'\0') != std::wstring::npos) text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    return text;
}

unsigned long long DxfIn::handle() {
    if (const DxfNumber* number = record_.number(index_, DxfNumber::kHandle)) return number->handle;
    unsigned long long value = 0;
    if (!parseDxfHandle(rawValue(), value)) load_.fail(line() + 1, "handle expected");
    return value;
}

AcDbObjectId DxfIn::id() { return load_.idOf(handle(), line() + 1); }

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

size_t DxfIn::coordinateAt(size_t x, int code) const {
    const int own = record_.code(x);
    for (size_t i = x + 1; i < record_.size() && record_.code(i) != own && record_.code(i) != kDxfXDataStart; ++i)
        if (record_.code(i) == code) return i;
    for (size_t i = x; i-- > 1;) {
        if (record_.code(i) == own) return 0;  // the groups before belong to that x
        if (record_.code(i) == code) return i;
    }
    return 0;
}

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

AcDbObjectId DxfIn::named(DxfSymbol table, DxfLoad::NameSetter later) {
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
