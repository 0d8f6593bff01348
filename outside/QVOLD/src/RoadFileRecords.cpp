/*
 * Holds the value rule and the record reader the road files share: ReadRoadFileLines reads a
 * file's lines, ReadRoadFileRecords splits them into numbered records, and RoadFileRecordValues
 * checks their fields with ReadRoadFileValue, building each refusal message from RoadValueFault
 * and RoadFileLineFault.
 */
#include "RoadFileRecords.h"

#include "QvKRTBase.h"
#include "TextFile.h"
#include "TextEncoding.h"

#include <cmath>
#include <cwchar>

namespace QVOLD {

RoadValue ReadRoadFileValue(const std::wstring& field, double& value) {
    // A NUL inside a field would end it for every C-string reader after this
    // one: "-1<NUL>5" is no number, not -1.
    if (field.find(L'\0') != std::wstring::npos || !QvKRTBase::IsNumber(CString(field.c_str())))
        return RoadValue::kNotNumber;
    const double read = std::wcstod(field.c_str(), nullptr);
    // The negated comparison puts anything not ordered at or below the limit, a NaN included, out
    // of range; 1e7 itself is kept.
    if (!(std::fabs(read) <= kLargestRoadFileValue)) return RoadValue::kOutOfRange;
    value = read;
    return RoadValue::kNumber;
}

CString RoadValueFault(RoadValue kind, const std::wstring& field) {
    std::wstring shown = field;
    // NULs are shown as '?' so the message prints as one C string: "-1<NUL>5" reads "-1?5".
    for (wchar_t& c : shown)
        if (c == L'\0') c = L'?';
    switch (kind) {
    case RoadValue::kNotNumber: return CString(L"\"") + shown.c_str() + L"\"不是数字";
    case RoadValue::kOutOfRange: return CString(shown.c_str()) + L"超出数值范围";
    case RoadValue::kNumber: break;
    }
    return CString();
}

CString RoadFileLineFault(int line, const CString& what) {
    CString text;
    text.Format(L"第%d行%s", line, static_cast<LPCTSTR>(what));
    return text;
}

bool ReadRoadFileLines(const CString& path, std::vector<std::wstring>& lines, CString& why) {
    std::string reason;
    if (cadhost::readTextLines(path.GetString(), lines, &reason)) return true;
    why = L"文件不能读取";
    // The host's reason, when it gives one, follows after ": ", converted from UTF-8.
    if (!reason.empty()) why += (L": " + cadhost::utf8ToWide(reason)).c_str();
    return false;
}

bool ReadRoadFileRecords(const CString& path, std::vector<RoadFileRecord>& records, CString& why) {
    records.clear();
    std::vector<std::wstring> text;
    if (!ReadRoadFileLines(path, text, why)) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::wstring line = text[i].substr(0, text[i].find(L'#'));
        RoadFileRecord record;
        record.line = static_cast<int>(i) + 1;
        std::wstring field;
        // The appended blank flushes the last field, so a field ending the line is not lost.
        for (wchar_t c : line + L" ") {
            if (c == L' ' || c == L'\t' || c == L',' || c == L'\r' || c == L'(' || c == L')') {
                if (!field.empty()) record.fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        if (!record.fields.empty()) records.push_back(std::move(record));
    }
    return true;
}

bool RoadFileRecordValues(const RoadFileRecord& record, std::size_t first, std::vector<double>& values,
                          CString& why) {
    values.clear();
    for (std::size_t i = first; i < record.fields.size(); ++i) {
        double value = 0;
        const RoadValue kind = ReadRoadFileValue(record.fields[i], value);
        if (kind != RoadValue::kNumber) {
            // Values are emptied on refusal, so a caller never works with part of a record.
            values.clear();
            why = RoadFileLineFault(record.line, RoadValueFault(kind, record.fields[i]));
            return false;
        }
        values.push_back(value);
    }
    return true;
}

}  // namespace QVOLD
