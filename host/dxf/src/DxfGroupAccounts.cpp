#include "DxfGroupAccounts.h"

#include "DxfRecord.h"
#include "DxfText.h"

#include <algorithm>

namespace cadhost {

namespace {

// A warning names a group by the line of its code or of its value.
bool names(const std::vector<long>& lines, long codeLine) {
    return std::any_of(lines.begin(), lines.end(), [codeLine](long line) { return line == codeLine || line == codeLine + 1; });
}

}  // namespace

void DxfGroupAccounts::take(size_t index) {
    if (index >= taken_.size()) taken_.resize(index + 1, 0);
    taken_[index] = 1;
}

void DxfGroupAccounts::settle(const DxfRecord& record) {
    // The first group names the record: what it becomes, or the warning that skips it.
    if (!record.empty() && !names(warnedLines_, record.line(0))) {
        for (size_t i = 1; i < record.size(); ++i) {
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
