#pragma once
// Groups kept exactly as they were read, for objects of classes the host does
// not know: written back unchanged, a drawing from another program loses nothing.

#include <cstddef>
#include <functional>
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
    void erase(int code) { std::erase_if(groups_, [code](const Group& g) { return g.code == code; }); }
    const std::vector<Group>& groups() const { return groups_; }
    std::vector<Group>& groups() { return groups_; }
    bool empty() const { return groups_.empty(); }
    // Whether a group is written (see dxfKeptGroupFilter).
    using Filter = std::function<bool(const Group&)>;

    void writeTo(DxfTagWriter& out) const { writeTo(out, 0, groups_.size()); }
    void writeTo(DxfTagWriter& out, size_t begin, size_t end, const Filter& keep = nullptr) const;

    // Where the records an entity keeps after its own groups (a mesh's
    // vertices, SEQEND) begin: its first group 0, else the end. The entity's
    // extended data is written between the two.
    size_t followersAt() const;

private:
    std::vector<Group> groups_;
};

}  // namespace cadhost
