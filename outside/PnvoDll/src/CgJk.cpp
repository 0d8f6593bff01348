#include "CgJk.h"

#include "RoadFileRecords.h"

namespace CgJk {

namespace {

// Reads records of `count` values each, by the value rule of every road
// file; `make` turns them into a list entry, or says what is wrong with them.
template <class Record, class Make>
bool readRecords(const CString& path, CString& msg, std::size_t count, std::vector<Record>& list, Make make) {
    list.clear();
    std::vector<QVOLD::RoadFileRecord> records;
    if (!QVOLD::ReadRoadFileRecords(path, records, msg)) return false;
    std::vector<double> values;
    const auto fault = [&](const QVOLD::RoadFileRecord& record, Record& entry) {
        if (record.fields.size() != count) return QVOLD::RoadFileLineFault(record.line, L"数据项个数不对");
        CString why;
        if (!QVOLD::RoadFileRecordValues(record, 0, values, why)) return why;
        if (values[1] < values[0]) return QVOLD::RoadFileLineFault(record.line, L"终止桩号小于起始桩号");
        const CString what = make(values, entry);
        return what.IsEmpty() ? what : QVOLD::RoadFileLineFault(record.line, what);
    };
    for (const auto& record : records) {
        Record entry;
        msg = fault(record, entry);
        if (!msg.IsEmpty()) {
            list.clear();
            return false;
        }
        list.push_back(entry);
    }
    return true;
}

}  // namespace

bool ReadSupFile(const CString& path, CString& msg, std::vector<RoadSuper>& list) {
    return readRecords(path, msg, 4, list, [](const std::vector<double>& n, RoadSuper& entry) {
        entry = RoadSuper{n[0], n[1], n[2], n[3]};
        return CString();
    });
}

bool ReadWidenFile(const CString& path, CString& msg, std::vector<RoadWiden>& list) {
    return readRecords(path, msg, 5, list, [](const std::vector<double>& n, RoadWiden& entry) {
        // The types the dialogs offer: 0 linear, 1 high-order parabola.
        if (n[2] != 0 && n[2] != 1) return CString(L"加宽方式不是0或1");
        entry = RoadWiden{n[0], n[1], static_cast<int>(n[2]), n[3], n[4]};
        return CString();
    });
}

}  // namespace CgJk
