#pragma once
// One object's groups as read, from its (0 TYPE) group up to the next group 0.
// The values are copied into one reused buffer, so reading an object costs no
// allocation once the buffer has grown to the largest object. Each group keeps
// the number the stream's check read from it, so that no number is parsed twice.

#include "DxfTagReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

// A group's value as a number, when the check of the stream read it as one.
struct DxfNumber {
    enum Kind : std::uint8_t { kNone, kReal, kInteger, kHandle } kind = kNone;
    union {
        double real;
        long long integer;
        unsigned long long handle = 0;
    };
};

class DxfRecord {
public:
    void clear() {
        groups_.clear();
        text_.clear();
    }
    void add(const DxfTag& tag, const DxfNumber& number = DxfNumber()) {
        groups_.push_back({tag.code, static_cast<std::uint32_t>(text_.size()),
                           static_cast<std::uint32_t>(tag.value.size()), tag.line, number});
        text_.append(tag.value);
    }
    size_t size() const { return groups_.size(); }
    bool empty() const { return groups_.empty(); }
    int code(size_t i) const { return groups_[i].code; }
    long line(size_t i) const { return groups_[i].line; }
    std::string_view value(size_t i) const {
        return std::string_view(text_).substr(groups_[i].offset, groups_[i].size);
    }
    // The group's value as read by the check, if it was read as one of kind.
    const DxfNumber* number(size_t i, DxfNumber::Kind kind) const {
        return groups_[i].number.kind == kind ? &groups_[i].number : nullptr;
    }
    // The (0 TYPE) group's value.
    std::string_view type() const { return empty() ? std::string_view() : value(0); }

private:
    struct Group {
        int code;
        std::uint32_t offset;
        std::uint32_t size;
        long line;
        DxfNumber number;
    };
    std::vector<Group> groups_;
    std::string text_;
};

}  // namespace cadhost
