#include "LsPgBgData.h"

#include "AfxCollections.h"
#include "QvKRTBase.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <algorithm>
#include <cwchar>

namespace {

const wchar_t* const kSection = L"BgCal";

const wchar_t* keyOf(bool ductBankTable) { return ductBankTable ? L"lspgDataByPg" : L"lspgDataByQg"; }

CString trimmedOf(CString text, const wchar_t* front, const wchar_t* back) {
    text.TrimLeft(front);
    text.TrimRight(back);
    return text;
}

// The (specification, value) items of a stored text, as written. An item
// that is none, or whose offset is not one an elevation can take (nan, text,
// 1e308: the crossing would be placed beyond any road), is said with the
// file and key and left out, so that its specification's offset is 0.
std::vector<stuLsPgBgData> parse(const CString& stored, int kind, const wchar_t* key) {
    std::vector<stuLsPgBgData> items;
    CStringArray pieces;
    QvKRTBase::SplitString(trimmedOf(stored, L"(", L")"), L")", pieces);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const CString piece = trimmedOf(pieces.GetAt(i), L"(", L")");  // blanks around are gone already
        if (piece.IsEmpty()) continue;
        CStringArray fields;
        QvKRTBase::SplitString(piece, L" ", fields);
        double value = 0;
        if (fields.GetSize() != 2 || fields.GetAt(0).IsEmpty() ||
            vemk::ReadFileNumber(fields.GetAt(1), vemk::kElevation, value) != vemk::FileNumber::kNumber) {
            vemk::SaySettingRefused(Vemk::GetVemkSetIniPath(), CString(L"[") + kSection + L"] " + key,
                                    L"(" + piece + L")", L"0");
            continue;
        }
        stuLsPgBgData item;
        item.kind = kind;
        item.spec = fields.GetAt(0);
        item.value = value;
        items.push_back(item);
    }
    return items;
}

}  // namespace

bool ReadLsPgBgData(int kind, std::vector<stuLsPgBgData>& data) {
    data.clear();
    const int tableKind = kind == 2 ? 2 : 1;
    const wchar_t* key = keyOf(tableKind == 2);
    const std::vector<stuLsPgBgData> stored = parse(Vemk::GetVemkSetIni(kSection, key, nullptr), tableKind, key);
    CStringArray names;
    Vemk::GetAllPgGg(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        stuLsPgBgData entry;
        entry.kind = tableKind;
        entry.spec = names.GetAt(i);
        auto match = std::find_if(stored.begin(), stored.end(),
                                  [&](const stuLsPgBgData& s) { return s.spec.CompareNoCase(entry.spec) == 0; });
        entry.value = match == stored.end() ? 0 : match->value;
        data.push_back(entry);
    }
    std::stable_sort(data.begin(), data.end(),
                     [](const stuLsPgBgData& a, const stuLsPgBgData& b) { return a.spec.Compare(b.spec) < 0; });
    return !data.empty();
}

bool WriteLsPgBgData(int kind, const std::vector<stuLsPgBgData>& data) {
    if (data.empty()) return false;
    CString text = L"(";
    for (const stuLsPgBgData& entry : data) {
        if (!entry.spec.IsEmpty()) {
            CString item;
            item.Format(L"(%s %.4f)", static_cast<LPCTSTR>(entry.spec),
                        Vemk::IsValidData(entry.value) ? entry.value : 0.0);
            text += item;
        }
        text += L" ";
    }
    text += L")";
    return Vemk::SetVemkSetIni(kSection, keyOf(kind != 1), text) != 0;
}

CString FormatValue(double value, bool trim) {
    CString text;
    text.Format(L"%.4f", value);
    // A point at the very start is no decimal point to trim after.
    if (!trim || text.Find(L'.') < 1) return text;
    text.TrimRight(L"0");
    if (text.Right(1) == L".") text += L"0";
    return text;
}
