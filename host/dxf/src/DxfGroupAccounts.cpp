#include "DxfGroupAccounts.h"

#include "DxfRecord.h"
#include "DxfText.h"

#include <algorithm>

namespace cadhost {

namespace {

// A warning names a group by the line of its code or of its value; lines in
// order, as a record of a million groups may have a warning for each.
bool names(const std::vector<long>& lines, long codeLine) {
    const auto it = std::lower_bound(lines.begin(), lines.end(), codeLine);
    return it != lines.end() && (*it == codeLine || *it == codeLine + 1);
}

}  // namespace

void DxfGroupAccounts::take(size_t index) {
    if (index >= taken_.size()) taken_.resize(index + 1, 0);
    taken_[index] = 1;
}

void DxfGroupAccounts::settle(const DxfRecord& record) {
    std::sort(warnedLines_.begin(), warnedLines_.end());
    // The first group names the record: what it becomes, or the warning that skips it.
    if (!record.empty() && !names(warnedLines_, record.line(0))) {
        // A record of its first group alone (a header variable without a
        // value, a bare ENDBLK) goes somewhere by that group.
        const bool alone = record.size() == 1 && !(!taken_.empty() && taken_[0]);
        for (size_t i = alone ? 0 : 1; i < record.size(); ++i) {
            if ((i < taken_.size() && taken_[i]) || names(warnedLines_, record.line(i))) continue;
            std::string value;
            appendDxfText(value, record.value(i));
            unaccounted_.push_back("DXF line " + std::to_string(record.line(i)) + ": group " +
                                   std::to_string(record.code(i)) + " (\"" + value + "\") of the " +
                                   std::string(record.type()) + " of line " + std::to_string(record.line(0)) +
                                   " went nowhere");
        }
    }
    taken_.clear();
    warnedLines_.clear();
}

}  // namespace cadhost
