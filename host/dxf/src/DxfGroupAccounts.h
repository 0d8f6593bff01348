#pragma once
// The reader's check of itself (see setDxfGroupAccounting): what became of
// each group of the record being read. A group is accounted for once a field
// has taken it, it is kept as read, or a warning names its line; a warning
// that names the record's first line names all of its groups (a record
// skipped, extended data not kept). A record of its first group alone goes
// somewhere by that group: the object it makes, or a warning. The reader tells each record here as it
// clears it, and the groups that went nowhere are listed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cadhost {

class DxfRecord;

class DxfGroupAccounts {
public:
    // What went nowhere goes to unaccounted, one line a group.
    explicit DxfGroupAccounts(std::vector<std::string>& unaccounted) : unaccounted_(unaccounted) {}

    // The group at index of the record being read. Out of line: every read
    // of a value calls it while the accounting is on, and only then.
    void take(size_t index);
    void warned(long line) { warnedLines_.push_back(line); }
    // The record is done: its groups that went nowhere are listed, and the
    // next record starts afresh.
    void settle(const DxfRecord& record);

private:
    std::vector<std::string>& unaccounted_;
    std::vector<std::uint8_t> taken_;  // by index in the record
    std::vector<long> warnedLines_;
};

}  // namespace cadhost
