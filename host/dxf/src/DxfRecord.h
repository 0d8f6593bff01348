#pragma once
// One object's groups as read, from its (0 TYPE) group up to the next group 0.
// The values stay where the tag reader read them (the record pins them there),
// and the groups are kept in a list reused from record to record: reading an
// object copies no value and costs no allocation once the list has grown to
// the largest object. Each group keeps the number the stream's check read from
// it, so that no number is parsed twice.

#include "DxfGroupAccounts.h"
#include "DxfTagReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cadhost {

// A group's value as a number, when the check of the stream read it as one.
struct DxfNumber {
    enum Kind : std::uint8_t { kNone, kReal, kInteger, kHandle } kind = kNone;
    bool notFinite = false;  // a real the file gave as nan or inf, read as 0
    union {
        double real;
        long long integer;
        unsigned long long handle = 0;
    };
};

class DxfRecord {
public:
    explicit DxfRecord(DxfTagReader& reader) : reader_(reader) {}
    DxfRecord(const DxfRecord&) = delete;
    DxfRecord& operator=(const DxfRecord&) = delete;
    ~DxfRecord() { reader_.unpin(); }

    // The record is done: told to the group accounting, when it is on.
    void clear() {
        if (accounts_) [[unlikely]]
            accounts_->settle(*this);
        groups_.clear();
        byCodeValid_ = false;
        reader_.unpin();
    }
    void account(DxfGroupAccounts* accounts) { accounts_ = accounts; }
    // A tag the reader has just handed out.
    void add(const DxfTag& tag, const DxfNumber& number = DxfNumber()) {
        if (groups_.empty()) reader_.pin(tag.value.data());
        byCodeValid_ = false;
        // Field by field, as the tag reader hands out a tag.
        Group& group = groups_.emplace_back();
        group.code = tag.code;
        group.size = static_cast<std::uint32_t>(tag.value.size());
        group.offset = static_cast<size_t>(tag.value.data() - reader_.pinned());
        group.line = tag.line;
        group.number.kind = number.kind;
        group.number.notFinite = number.notFinite;
        std::memcpy(&group.number.handle, &number.handle, sizeof number.handle);
    }
    // The group at index moved to the front, right after the (0 TYPE) group;
    // the others keep their order.
    void moveToFront(size_t index) {
        byCodeValid_ = false;
        std::rotate(groups_.begin() + 1, groups_.begin() + static_cast<std::ptrdiff_t>(index),
                    groups_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    // The group at from moved to to (after it), the groups between moving up one.
    void moveAfter(size_t from, size_t to) {
        byCodeValid_ = false;
        std::rotate(groups_.begin() + static_cast<std::ptrdiff_t>(from),
                    groups_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    groups_.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    }
    void remove(size_t index) {
        byCodeValid_ = false;
        groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    size_t size() const { return groups_.size(); }
    bool empty() const { return groups_.empty(); }
    int code(size_t i) const { return groups_[i].code; }
    long line(size_t i) const { return groups_[i].line; }
    // Valid until the next tag is read.
    std::string_view value(size_t i) const {
        return std::string_view(reader_.pinned() + groups_[i].offset, groups_[i].size);
    }
    // The group's value as read by the check, if it was read as one of kind.
    const DxfNumber* number(size_t i, DxfNumber::Kind kind) const {
        return groups_[i].number.kind == kind ? &groups_[i].number : nullptr;
    }
    // The index of the first group of code after the (0 TYPE) group; size() for none.
    size_t indexOf(int code) const {
        size_t i = 1;
        while (i < groups_.size() && groups_[i].code != code) ++i;
        return i;
    }
    // The index of the last group of code before index (0: none) and of the
    // first after it (size(): none). The groups near index are looked at
    // first; past them, the record is sorted by code the first time one is
    // asked for, so that asking for each of its groups costs log time, not a
    // walk over the record (a LINE followed by a million lone 21s).
    static constexpr size_t kNear = 16;
    size_t previousOf(int code, size_t index) const {
        for (size_t i = index; i-- > 1;) {
            if (groups_[i].code == code) return i;
            if (index - i == kNear && i > 1) {
                const auto it = std::lower_bound(byCode().begin(), byCode().end(), std::make_pair(code, index));
                return it != byCode_.begin() && std::prev(it)->first == code ? std::prev(it)->second : 0;
            }
        }
        return 0;
    }
    size_t nextOf(int code, size_t index) const {
        for (size_t i = index + 1; i < groups_.size(); ++i) {
            if (groups_[i].code == code) return i;
            if (i - index == kNear && i + 1 < groups_.size()) {
                const auto it = std::upper_bound(byCode().begin(), byCode().end(), std::make_pair(code, index));
                return it != byCode_.end() && it->first == code ? it->second : groups_.size();
            }
        }
        return groups_.size();
    }
    // The (0 TYPE) group's value.
    std::string_view type() const { return empty() ? std::string_view() : value(0); }

private:
    struct Group {
        int code;
        std::uint32_t size;
        size_t offset;  // from the first group's value
        long line;
        DxfNumber number;
    };
    DxfTagReader& reader_;
    std::vector<Group> groups_;
    DxfGroupAccounts* accounts_ = nullptr;
    // The groups after the (0 TYPE) group by code and index (see previousOf).
    const std::vector<std::pair<int, size_t>>& byCode() const {
        if (!byCodeValid_) {
            byCode_.clear();
            for (size_t i = 1; i < groups_.size(); ++i) byCode_.emplace_back(groups_[i].code, i);
            std::sort(byCode_.begin(), byCode_.end());
            byCodeValid_ = true;
        }
        return byCode_;
    }
    mutable std::vector<std::pair<int, size_t>> byCode_;
    mutable bool byCodeValid_ = false;
};

}  // namespace cadhost
