#include "CgJk.h"

namespace CgJk {

namespace {

// Reads records of `count` numbers each; `make` turns them into a list entry.
template <class Record, class Make>
bool readRecords(const CString& path, CString& msg, size_t count, std::vector<Record>& list, Make make) {
    list.clear();
    std::vector<Pnvo::RecordLine> lines;
    if (!Pnvo::ReadRecordLines(path, lines)) {
        msg.Format(L"Cannot read %s", path);
        return false;
    }
    std::vector<double> numbers;
    for (const auto& line : lines) {
        if (!Pnvo::ToNumbers(line, 0, numbers) || numbers.size() != count || numbers[1] < numbers[0]) {
            msg.Format(L"%s line %d: expected %d numbers, the start chainage first", path, line.number,
                       static_cast<int>(count));
            list.clear();
            return false;
        }
        list.push_back(make(numbers));
    }
    return true;
}

}  // namespace

bool ReadSupFile(const CString& path, CString& msg, std::vector<RoadSuper>& list) {
    return readRecords(path, msg, 4, list, [](const std::vector<double>& n) {
        return RoadSuper{n[0], n[1], n[2], n[3]};
    });
}

bool ReadWidenFile(const CString& path, CString& msg, std::vector<RoadWiden>& list) {
    return readRecords(path, msg, 5, list, [](const std::vector<double>& n) {
        return RoadWiden{n[0], n[1], static_cast<int>(n[2]), n[3], n[4]};
    });
}

}  // namespace CgJk
