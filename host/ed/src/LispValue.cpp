#include "LispValue.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <limits>

#include "NoCase.h"


namespace cadhost {

LispValue LispValue::integer(std::int64_t value) {
    LispValue v(Kind::Int);
    v.mInt = value;
    return v;
}

LispValue LispValue::real(double value) {
    LispValue v(Kind::Real);
    v.mReal = value;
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

LispValue LispValue::point(double x, double y) { return list({real(x), real(y)}); }

LispValue LispValue::point(double x, double y, double z) { return list({real(x), real(y), real(z)}); }

LispValue LispValue::entityName(std::intptr_t stub, std::uint64_t handle) {
    LispValue v(Kind::EntityName);
    v.mInt = stub;
    v.mHandle = handle;
    return v;
}

LispValue LispValue::selectionSet(std::intptr_t number) {
    LispValue v(Kind::SelectionSet);
    v.mInt = number;
    return v;
}

LispValue LispValue::list(std::vector<LispValue> items) {
    if (items.empty()) return nil();
    LispValue v(Kind::List);
    int deepest = 0;
    for (const auto& item : items) deepest = std::max(deepest, item.mDepth);
    v.mDepth = deepest + 1;
    v.mCount = items.size();
    v.mStore = std::make_shared<std::deque<LispValue>>(std::make_move_iterator(items.rbegin()),
                                                       std::make_move_iterator(items.rend()));
    return v;
}

bool LispItems::operator==(const LispItems& other) const {
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}

LispValue LispValue::drop(std::size_t count) const {
    if (mKind != Kind::List || count == 0) return count == 0 ? *this : nil();
    const std::size_t proper = mDotted ? mCount - 1 : mCount;
    if (count >= proper) return mDotted ? (*mStore)[0] : nil();
    // The depth stays the whole list's: at least the part's, which is all the limit needs.
    LispValue rest = *this;
    rest.mCount -= count;
    return rest;
}

LispValue LispValue::cons(LispValue head, LispValue tail) {
    if (tail.mKind != Kind::List) {
        std::vector<LispValue> items;
        items.push_back(std::move(head));
        return dottedList(std::move(items), std::move(tail));
    }
    LispValue made = tail;
    made.mDepth = std::max(tail.mDepth, head.mDepth + 1);
    if (tail.mStore->size() != tail.mCount) {
        // Another list already grew this store past the tail: copy the tail's items.
        made.mStore = std::make_shared<std::deque<LispValue>>(tail.mStore->begin(),
                                                              tail.mStore->begin() + static_cast<std::ptrdiff_t>(tail.mCount));
    }
    made.mStore->push_back(std::move(head));
    ++made.mCount;
    return made;
}

LispValue LispValue::dottedList(std::vector<LispValue> items, LispValue tail) {
    if (items.empty()) return tail;
    bool dotted = false;
    if (tail.mKind == Kind::List) {
        dotted = tail.mDotted;
        const LispItems rest = tail.items();
        items.insert(items.end(), rest.begin(), rest.end());
    } else if (!tail.isNil()) {
        dotted = true;
        items.push_back(std::move(tail));
    }
    LispValue made = list(std::move(items));
    made.mDotted = dotted;
    return made;
}

bool LispValue::operator==(const LispValue& other) const {
    if (mKind != other.mKind) return false;
    switch (mKind) {
    case Kind::Int: return mInt == other.mInt;
    case Kind::Real: return mReal == other.mReal;
    case Kind::String:
    case Kind::Symbol: return mText == other.mText;
    case Kind::EntityName:
    case Kind::SelectionSet: return mInt == other.mInt;
    case Kind::List:
        return mDotted == other.mDotted && mCount == other.mCount &&
               (mStore == other.mStore || items() == other.items());
    default: return true;
    }
}

namespace {
// What a real that is not finite prints as, as the host prints it; the reader
// takes these forms back, so that a printed value always reads back.
struct NonFiniteReal {
    const wchar_t* text;
    double value;
};
const NonFiniteReal kNonFiniteReals[] = {
    {L"1.#INF", std::numeric_limits<double>::infinity()},
    {L"-1.#INF", -std::numeric_limits<double>::infinity()},
    {L"1.#QNAN", std::numeric_limits<double>::quiet_NaN()},
    {L"-1.#IND", -std::numeric_limits<double>::quiet_NaN()},
};

std::wstring printReal(double value) {
    if (!std::isfinite(value)) {
        for (const auto& real : kNonFiniteReals)
            if (std::isnan(real.value) == std::isnan(value) && std::signbit(real.value) == std::signbit(value))
                return real.text;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    std::string text = buf;
    if (text.find('.') == std::string::npos) {
        std::size_t e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    return std::wstring(text.begin(), text.end());
}

void printString(const std::wstring& text, std::wstring& out) {
    out += L'"';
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
    out += L'"';
}

// Appends to one buffer: a deep list costs its size, not its size times its depth.
void print(const LispValue& value, bool quoted, std::wstring& out) {
    using Kind = LispValue::Kind;
    switch (value.kind()) {
    case Kind::Nil: out += L"nil"; return;
    case Kind::T: out += L"T"; return;
    case Kind::NoValue: return;
    case Kind::Int: out += std::to_wstring(value.asInt()); return;
    case Kind::Real: out += printReal(value.asReal()); return;
    case Kind::String:
        if (quoted) printString(value.text(), out);
        else out += value.text();
        return;
    case Kind::Symbol: out += upperCase(value.text()); return;
    case Kind::EntityName:
    case Kind::SelectionSet: {
        wchar_t buf[48];
        const bool entity = value.kind() == Kind::EntityName;
        std::swprintf(buf, 48, entity ? L"<Entity name: %llx>" : L"<Selection set: %llx>",
                      static_cast<unsigned long long>(entity ? value.handle() : value.stub()));
        out += buf;
        return;
    }
    case Kind::List: {
        out += L'(';
        const LispItems items = value.items();
        std::size_t i = 0;
        for (const LispValue& item : items) {
            if (i) out += value.isDotted() && i + 1 == items.size() ? L" . " : L" ";
            print(item, quoted, out);
            ++i;
        }
        out += L')';
        return;
    }
    }
}
}  // namespace

std::wstring printLisp(const LispValue& value) {
    std::wstring out;
    print(value, true, out);
    return out;
}

std::wstring printLispPlain(const LispValue& value) {
    std::wstring out;
    print(value, false, out);
    return out;
}

namespace {
bool isDelimiter(wchar_t c) {
    return std::iswspace(c) || c == L'(' || c == L')' || c == L'"' || c == L'\'' || c == L';';
}

void skipBlanks(std::wstring_view text, std::size_t& pos) {
    for (;;) {
        while (pos < text.size() && std::iswspace(text[pos])) ++pos;
        if (pos >= text.size() || text[pos] != L';') return;
        while (pos < text.size() && text[pos] != L'\n') ++pos;
    }
}

LispValue readAtom(std::wstring_view token) {
    std::wstring t(token);
    wchar_t* end = nullptr;
    const bool digits = t.find_first_not_of(L"0123456789+-.eE") == std::wstring::npos;
    if (digits && t.find_first_of(L".eE") == std::wstring::npos) {
        errno = 0;
        long long n = std::wcstoll(t.c_str(), &end, 10);
        if (end && *end == 0 && end != t.c_str()) {
            // Integers are 32 bits; a longer one is read as a real.
            if (errno == 0 && n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max())
                return LispValue::integer(n);
            return LispValue::real(std::wcstod(t.c_str(), nullptr));
        }
    }
    if (digits) {
        double d = std::wcstod(t.c_str(), &end);
        if (end && *end == 0 && end != t.c_str()) return LispValue::real(d);
    }
    std::wstring name = upperCase(t);
    for (const auto& real : kNonFiniteReals)
        if (name == real.text) return LispValue::real(real.value);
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

class Reader {
public:
    Reader(std::wstring_view text, std::size_t& pos, std::wstring& error) : mText(text), mPos(pos), mError(error) {}

    // depth: the lists (and quotes) the expression sits in.
    std::optional<LispValue> read(int depth) {
        skipBlanks(mText, mPos);
        if (mPos >= mText.size()) return fail(L"malformed list on input");
        const wchar_t c = mText[mPos];
        if ((c == L'(' || c == L'\'') && depth >= kLispMaxDepth)
            return fail(L"nested deeper than " + std::to_wstring(kLispMaxDepth) + L" levels on input");
        if (c == L'(') {
            ++mPos;
            return readList(depth + 1);
        }
        if (c == L')') {
            ++mPos;
            return fail(L"extra right paren on input");
        }
        if (c == L'\'') {
            ++mPos;
            auto quoted = read(depth + 1);
            if (!quoted) return std::nullopt;
            return LispValue::list({LispValue::symbol(L"quote"), std::move(*quoted)});
        }
        if (c == L'"') return readString(mText, mPos, mError);
        // A lone "." belongs between the items of a dotted pair, nowhere else.
        if (atDot()) {
            ++mPos;
            return fail(L"misplaced dot on input");
        }
        const std::size_t start = mPos;
        while (mPos < mText.size() && !isDelimiter(mText[mPos])) ++mPos;
        return readAtom(mText.substr(start, mPos - start));
    }

private:
    std::optional<LispValue> readList(int depth) {
        std::vector<LispValue> items;
        for (;;) {
            skipBlanks(mText, mPos);
            if (mPos >= mText.size()) return fail(L"malformed list on input");
            if (mText[mPos] == L')') {
                ++mPos;
                return LispValue::list(std::move(items));
            }
            if (!items.empty() && atDot()) {
                ++mPos;
                auto tail = read(depth);
                if (!tail) return std::nullopt;
                skipBlanks(mText, mPos);
                if (mPos >= mText.size() || mText[mPos] != L')') return fail(L"malformed dotted pair on input");
                ++mPos;
                return LispValue::dottedList(std::move(items), std::move(*tail));
            }
            auto item = read(depth);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
    }

    // A lone "." between items (".5" is a number).
    bool atDot() const {
        return mText[mPos] == L'.' && (mPos + 1 >= mText.size() || isDelimiter(mText[mPos + 1]));
    }

    std::nullopt_t fail(std::wstring message) {
        mError = std::move(message);
        return std::nullopt;
    }

    std::wstring_view mText;
    std::size_t& mPos;
    std::wstring& mError;
};
}  // namespace

std::optional<LispValue> readLisp(std::wstring_view text, std::size_t& pos, std::wstring& error) {
    return Reader(text, pos, error).read(0);
}

LispOpenState lispOpenState(std::wstring_view text) {
    LispOpenState state;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (state.inString) {
            if (c == L'\\') ++i;
            else if (c == L'"') state.inString = false;
        } else if (c == L'"') {
            state.inString = true;
        } else if (c == L';') {
            while (i < text.size() && text[i] != L'\n') ++i;
        } else if (c == L'(') {
            ++state.lists;
        } else if (c == L')' && state.lists > 0) {
            --state.lists;
        }
    }
    return state;
}

}  // namespace cadhost
