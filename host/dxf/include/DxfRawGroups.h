#pragma once
// Groups kept exactly as they were read, for objects of classes the host does
// not know: written back unchanged, a drawing from another program loses nothing.

#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

class DxfTagWriter;

class DxfRawGroups {
public:
    struct Group {
        int code;
        std::string value;  // UTF-8, escapes as stored
    };

    void add(int code, std::string value) { groups_.push_back({code, std::move(value)}); }
    const std::vector<Group>& groups() const { return groups_; }
    bool empty() const { return groups_.empty(); }
    void writeTo(DxfTagWriter& out) const;

private:
    std::vector<Group> groups_;
};

}  // namespace cadhost
