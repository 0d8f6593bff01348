#pragma once
// LISP values as the command line knows them: nil, T, integers, reals,
// strings, symbols, entity names, selection sets, lists (a point is a list
// of 2 or 3 reals; a dotted pair is a list whose last item is its tail), and
// "no value" (what acedRetVoid and (princ) return: nothing is printed). The
// reader takes what a user types; the printer prints as the host does: nil,
// T, 12, 12.5, "text", (1.0 2.0), (0 . "LINE"), <Entity name: 2f>,
// <Selection set: 1>.
//
// Every value is at most kLispMaxDepth lists deep: the reader refuses deeper
// text, and the evaluator refuses to build deeper values, so walking a value
// (printing, comparing, freeing) never runs out of stack.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

constexpr int kLispMaxDepth = 1000;

class LispValue;
class LispItems;

class LispValue {
public:
    enum class Kind { Nil, T, Int, Real, String, Symbol, EntityName, SelectionSet, List, NoValue };

    LispValue() = default;  // nil
    static LispValue nil() { return {}; }
    static LispValue t() { return LispValue(Kind::T); }
    static LispValue boolean(bool value) { return value ? t() : nil(); }
    static LispValue noValue() { return LispValue(Kind::NoValue); }
    static LispValue integer(std::int64_t value);
    static LispValue real(double value);
    static LispValue string(std::wstring text);
    static LispValue symbol(std::wstring name);
    // A point: a list of 2 or 3 reals.
    static LispValue point(double x, double y);
    static LispValue point(double x, double y, double z);
    // An entity name: the object's stub (as an ads_name holds it) and its handle for printing.
    static LispValue entityName(std::intptr_t stub, std::uint64_t handle);
    // A selection set by its number (the first slot of its ads_name).
    static LispValue selectionSet(std::intptr_t number);
    // An empty list is nil.
    static LispValue list(std::vector<LispValue> items);
    // (head . tail): the tail's items after head when the tail is a list,
    // else a dotted pair.
    static LispValue cons(LispValue head, LispValue tail);
    // The items followed by the tail's (cons of each item in turn).
    static LispValue dottedList(std::vector<LispValue> items, LispValue tail);

    Kind kind() const { return mKind; }
    bool isNil() const { return mKind == Kind::Nil; }
    bool isNumber() const { return mKind == Kind::Int || mKind == Kind::Real; }
    // nil or a list: what car, cdr and the list functions take.
    bool isList() const { return mKind == Kind::Nil || mKind == Kind::List; }
    std::int64_t asInt() const { return mInt; }
    double asReal() const { return mKind == Kind::Int ? static_cast<double>(mInt) : mReal; }
    const std::wstring& text() const { return mText; }  // string or symbol
    std::intptr_t stub() const { return static_cast<std::intptr_t>(mInt); }  // entity name, selection set
    std::uint64_t handle() const { return mHandle; }
    // A list's items, first to last; a dotted list's last item is its tail.
    LispItems items() const;
    // The list after its first `count` items (cdr, taken `count` times):
    // nil past the end, a dotted list's tail after all but it.
    LispValue drop(std::size_t count) const;
    bool isDotted() const { return mDotted; }
    // 0 for atoms, 1 for a list of atoms, and so on.
    int depth() const { return mDepth; }

    bool operator==(const LispValue& other) const;

private:
    explicit LispValue(Kind kind) : mKind(kind) {}
    Kind mKind = Kind::Nil;
    bool mDotted = false;
    int mDepth = 0;
    std::int64_t mInt = 0;
    double mReal = 0.0;
    std::uint64_t mHandle = 0;
    std::wstring mText;
    // A list is the first mCount items of a shared store that holds them last
    // first: cdr shares the store with one item less, and cons onto a list
    // whose store ends with it appends its head there, so building a list
    // with cons in a loop or walking it with cdr costs its length, not its
    // length squared. The first mCount items of a store never change once
    // made; a deque, so that growing it moves none of them.
    std::shared_ptr<std::deque<LispValue>> mStore;
    std::size_t mCount = 0;

    friend class LispItems;
};

// The items of a list, first to last: a view of its store that stays valid
// while the list it came from lives (a cons onto a list moves no item).
class LispItems {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LispValue;
        using difference_type = std::ptrdiff_t;
        using pointer = const LispValue*;
        using reference = const LispValue&;

        const_iterator() = default;
        const_iterator(const std::deque<LispValue>* store, std::size_t count, std::size_t index)
            : mStore(store), mCount(count), mIndex(index) {}
        reference operator*() const { return (*mStore)[mCount - 1 - mIndex]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { ++mIndex; return *this; }
        const_iterator operator++(int) { auto old = *this; ++mIndex; return old; }
        const_iterator& operator--() { --mIndex; return *this; }
        const_iterator operator--(int) { auto old = *this; --mIndex; return old; }
        const_iterator& operator+=(difference_type n) { mIndex += n; return *this; }
        const_iterator& operator-=(difference_type n) { mIndex -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.mIndex) - static_cast<difference_type>(b.mIndex);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.mIndex == b.mIndex; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.mIndex != b.mIndex; }
        friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.mIndex < b.mIndex; }
        friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.mIndex > b.mIndex; }
        friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.mIndex <= b.mIndex; }
        friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.mIndex >= b.mIndex; }

    private:
        const std::deque<LispValue>* mStore = nullptr;
        std::size_t mCount = 0;
        std::size_t mIndex = 0;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    explicit LispItems(const LispValue& list) : mStore(list.mStore.get()), mCount(list.mCount) {}
    std::size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    const_iterator begin() const { return {mStore, mCount, 0}; }
    const_iterator end() const { return {mStore, mCount, mCount}; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const LispValue& operator[](std::size_t i) const { return (*mStore)[mCount - 1 - i]; }
    const LispValue& front() const { return (*this)[0]; }
    const LispValue& back() const { return (*mStore)[0]; }
    bool operator==(const LispItems& other) const;

private:
    const std::deque<LispValue>* mStore;
    std::size_t mCount;
};

inline LispItems LispValue::items() const { return LispItems(*this); }

// The printed form (prin1's); empty for "no value". Linear in the size of the value.
std::wstring printLisp(const LispValue& value);
// princ's form: strings without quotes or escapes.
std::wstring printLispPlain(const LispValue& value);

// Reads one expression from text starting at pos (blanks and ";" comments
// skipped); pos ends after it. nil and T read as themselves, 'x as
// (quote x), (a . b) as a dotted pair. Integers beyond 32 bits read as reals.
// On a syntax error (or nesting deeper than kLispMaxDepth): nothing, with a message.
std::optional<LispValue> readLisp(std::wstring_view text, std::size_t& pos, std::wstring& error);

// How many lists the text leaves open (its parentheses outside strings, after
// quote marks), and whether it ends inside a string: what a reader of a
// multi-line expression waits for. 0 and false for complete text.
struct LispOpenState {
    int lists = 0;
    bool inString = false;
};
LispOpenState lispOpenState(std::wstring_view text);

}  // namespace cadhost
