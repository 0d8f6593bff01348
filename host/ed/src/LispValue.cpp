#include "LispValue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "NoCase.h"


namespace cadhost {

LispValue LispValue::integer(std::int64_t value) {
    LispValue v(Kind::Int);
    v.mInt = value;
    return v;
}

LispValue LispValue::real(double value) {
    LispValue v(Kind::Real);
    v.mReal[0] = value;
    return v;
}

LispValue LispValue::string(std::wstring text) {
    LispValue v(Kind::String);
    v.mText = std::move(text);
    return v;
}

LispValue LispValue::symbol(std::wstring name) {
    LispValue v(Kind::Symbol);
    v.mText = std::move(name);
    return v;
}

LispValue LispValue::point(double x, double y) {
    LispValue v(Kind::Point);
    v.mReal[0] = x;
    v.mReal[1] = y;
    v.mDimension = 2;
    return v;
}

LispValue LispValue::point(double x, double y, double z) {
    LispValue v = point(x, y);
    v.mReal[2] = z;
    v.mDimension = 3;
    return v;
}

LispValue LispValue::entityName(std::intptr_t stub, std::uint64_t handle) {
    LispValue v(Kind::EntityName);
    v.mInt = stub;
    v.mHandle = handle;
    return v;
}

LispValue LispValue::list(std::vector<LispValue> items) {
    if (items.empty()) return nil();
    LispValue v(Kind::List);
    v.mItems = std::move(items);
    return v;
}

bool LispValue::operator==(const LispValue& other) const {
    if (mKind != other.mKind) return false;
    switch (mKind) {
    case Kind::Int: return mInt == other.mInt;
    case Kind::Real: return mReal[0] == other.mReal[0];
    case Kind::String:
    case Kind::Symbol: return mText == other.mText;
    case Kind::Point:
        return mDimension == other.mDimension && mReal[0] == other.mReal[0] && mReal[1] == other.mReal[1] &&
               mReal[2] == other.mReal[2];
    case Kind::EntityName: return mInt == other.mInt;
    case Kind::List: return mItems == other.mItems;
    default: return true;
    }
}

namespace {
std::wstring printReal(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    std::string text = buf;
    if (std::isfinite(value) && text.find('.') == std::string::npos) {
        std::size_t e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    return std::wstring(text.begin(), text.end());
}

std::wstring printString(const std::wstring& text) {
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'"': out += L"\\\""; break;
        case L'\\': out += L"\\\\"; break;
        case L'\n': out += L"\\n"; break;
        case L'\t': out += L"\\t"; break;
        case L'\r': out += L"\\r"; break;
        default: out += c;
        }
    }
    return out + L"\"";
}
}  // namespace

std::wstring printLisp(const LispValue& value) {
    using Kind = LispValue::Kind;
    switch (value.kind()) {
    case Kind::Nil: return L"nil";
    case Kind::T: return L"T";
    case Kind::NoValue: return L"";
    case Kind::Int: return std::to_wstring(value.asInt());
    case Kind::Real: return printReal(value.asReal());
    case Kind::String: return printString(value.text());
    case Kind::Symbol: return upperCase(value.text());
    case Kind::Point: {
        std::wstring out = L"(";
        for (int i = 0; i < value.dimension(); ++i) {
            if (i) out += L' ';
            out += printReal(value.coords()[i]);
        }
        return out + L")";
    }
    case Kind::EntityName: {
        wchar_t buf[32];
        std::swprintf(buf, 32, L"<Entity name: %llx>", static_cast<unsigned long long>(value.handle()));
        return buf;
    }
    case Kind::List: {
        std::wstring out = L"(";
        for (std::size_t i = 0; i < value.items().size(); ++i) {
            if (i) out += L' ';
            out += printLisp(value.items()[i]);
        }
        return out + L")";
    }
    }
    return L"";
}

namespace {
bool isDelimiter(wchar_t c) {
    return std::iswspace(c) || c == L'(' || c == L')' || c == L'"' || c == L'\'';
}

void skipBlanks(std::wstring_view text, std::size_t& pos) {
    while (pos < text.size() && std::iswspace(text[pos])) ++pos;
}

std::optional<LispValue> readAtom(std::wstring_view token) {
    std::wstring t(token);
    wchar_t* end = nullptr;
    if (t.find_first_of(L".eE") == std::wstring::npos) {
        errno = 0;
        long long n = std::wcstoll(t.c_str(), &end, 10);
        if (end && *end == 0 && end != t.c_str() && errno == 0) return LispValue::integer(n);
    }
    if (t.find_first_not_of(L"0123456789+-.eE") == std::wstring::npos) {
        double d = std::wcstod(t.c_str(), &end);
        if (end && *end == 0 && end != t.c_str()) return LispValue::real(d);
    }
    std::wstring name = upperCase(t);
    if (name == L"NIL") return LispValue::nil();
    if (name == L"T") return LispValue::t();
    return LispValue::symbol(t);
}

std::optional<LispValue> readString(std::wstring_view text, std::size_t& pos, std::wstring& error) {
    std::wstring out;
    ++pos;
    while (pos < text.size() && text[pos] != L'"') {
        wchar_t c = text[pos++];
        if (c == L'\\' && pos < text.size()) {
            wchar_t e = text[pos++];
            switch (e) {
            case L'n': c = L'\n'; break;
            case L't': c = L'\t'; break;
            case L'r': c = L'\r'; break;
            case L'e': c = 27; break;
            default: c = e;
            }
        }
        out += c;
    }
    if (pos >= text.size()) {
        error = L"malformed string on input";
        return std::nullopt;
    }
    ++pos;
    return LispValue::string(std::move(out));
}
}  // namespace

std::optional<LispValue> readLisp(std::wstring_view text, std::size_t& pos, std::wstring& error) {
    skipBlanks(text, pos);
    if (pos >= text.size()) {
        error = L"malformed list on input";
        return std::nullopt;
    }
    wchar_t c = text[pos];
    if (c == L'(') {
        ++pos;
        std::vector<LispValue> items;
        for (;;) {
            skipBlanks(text, pos);
            if (pos >= text.size()) {
                error = L"malformed list on input";
                return std::nullopt;
            }
            if (text[pos] == L')') {
                ++pos;
                return LispValue::list(std::move(items));
            }
            auto item = readLisp(text, pos, error);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
    }
    if (c == L')') {
        error = L"extra right paren on input";
        ++pos;
        return std::nullopt;
    }
    if (c == L'\'') {
        ++pos;
        auto quoted = readLisp(text, pos, error);
        if (!quoted) return std::nullopt;
        return LispValue::list({LispValue::symbol(L"quote"), std::move(*quoted)});
    }
    if (c == L'"') return readString(text, pos, error);
    std::size_t start = pos;
    while (pos < text.size() && !isDelimiter(text[pos])) ++pos;
    return readAtom(text.substr(start, pos - start));
}

}  // namespace cadhost
