/*
 * Reads a composite elevation file into stations and interpolates design and natural elevations
 * from them. ReadVialtoTotalFile splits each line into fields, parses them into a Station and
 * checks chainage order, keeping all stations or none; GetSjgZrg finds the two stations around a
 * chainage, or one within the chainage tolerance, and blends values computed at the offset on
 * each.
 */
#include "VialtoTotal.h"

#include "ChainageRange.h"
#include "RoadFileRecords.h"
#include "TextEncoding.h"
#include "TextFile.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

using QVOLD::kSameChainage;

// The fields of a line without its comment: blanks, commas and tabs separate.
std::vector<std::wstring> fieldsOf(std::wstring line) {
    // Text from '#' on is a comment; a line without '#' is kept whole.
    line = line.substr(0, line.find(L'#'));
    std::vector<std::wstring> fields;
    std::wstring field;
    // The added blank ends the last field.
    for (wchar_t c : line + L' ') {
        if (c == L' ' || c == L',' || c == L'\t' || c == L'\r') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

// Why the line is no station; empty when it is one.
CString parseStation(const std::vector<std::wstring>& fields, CVialtoTotal::Station& station) {
    // Four station values, then offset and elevation pairs: at least one pair and a whole number
    // of them.
    if (fields.size() < 6 || fields.size() % 2 != 0) return L"数据项个数不对";
    std::vector<double> values;
    for (const std::wstring& field : fields) {
        double value = 0;
        const QVOLD::RoadValue kind = QVOLD::ReadRoadFileValue(field, value);
        if (kind != QVOLD::RoadValue::kNumber) return QVOLD::RoadValueFault(kind, field);
        values.push_back(value);
    }
    station.zh = values[0];
    station.centre = values[1];
    station.crossFall = values[2];
    station.halfWidth = values[3];
    if (station.halfWidth < 0) return L"半宽为负";
    for (size_t i = 4; i < values.size(); i += 2) {
        const double offset = values[i];
        // Offsets must rise strictly from zero or more, which groundAt's search relies on.
        if (offset < 0 || (!station.offsets.empty() && offset <= station.offsets.back()))
            return L"偏距不是由小到大的非负数";
        station.offsets.push_back(offset);
        station.ground.push_back(values[i + 1]);
    }
    return CString();
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Natural ground at the offset: linear between the pairs, the end values beyond.
double groundAt(const CVialtoTotal::Station& station, double offset) {
    const std::vector<double>& x = station.offsets;
    // Example: offsets 0, 10, 20 with ground 10, 9.5, 8.5 at offset 15 give before 1, after 2 and
    // 9.0; beyond 20 the value stays 8.5.
    if (offset <= x.front()) return station.ground.front();
    if (offset >= x.back()) return station.ground.back();
    const size_t after = std::upper_bound(x.begin(), x.end(), offset) - x.begin();
    const size_t before = after - 1;
    return lerp(station.ground[before], station.ground[after], (offset - x[before]) / (x[after] - x[before]));
}

double designAt(const CVialtoTotal::Station& station, double offset) {
    // Example: centre 10 and cross fall -2 give 9.9 at offset 5.
    return station.centre + station.crossFall / 100.0 * offset;
}

}  // namespace

CVialtoTotal::CVialtoTotal() = default;
CVialtoTotal::~CVialtoTotal() = default;

bool CVialtoTotal::ReadVialtoTotalFile(CString path) {
    // Cleared first, so any failure leaves no data.
    m_stations.clear();
    m_readError.Empty();
    std::vector<std::wstring> lines;
    if (std::string why; !cadhost::readTextLines(path.GetString(), lines, &why)) {
        m_readError = L"文件不能读取";
        if (!why.empty()) m_readError += CString(L": ") + cadhost::utf8ToWide(why).c_str();
        return false;
    }
    std::vector<Station> stations;
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::vector<std::wstring> fields = fieldsOf(lines[at]);
        if (fields.empty()) continue;
        Station station;
        CString fault = parseStation(fields, station);
        if (fault.IsEmpty() && !stations.empty() && station.zh <= stations.back().zh) fault = L"桩号不是由小到大";
        if (!fault.IsEmpty()) {
            // Line numbers count from 1 and include blank and comment lines.
            m_readError = QVOLD::RoadFileLineFault(static_cast<int>(at + 1), fault);
            return false;
        }
        stations.push_back(std::move(station));
    }
    if (stations.size() < 2) {
        m_readError = L"少于两个桩号";
        return false;
    }
    m_stations = std::move(stations);
    return true;
}

bool CVialtoTotal::GetSjgZrg(double zh, double offset, double& design, double& natural) const {
    if (m_stations.empty()) return false;
    if (!QVOLD::ChainageOnFile(zh, m_stations.front().zh, m_stations.back().zh)) return false;
    // Both sides of the centre line are treated alike.
    offset = std::fabs(offset);
    // The first station not before the chainage (there is one: the range
    // holds it) stands alone within the tolerance; otherwise it and the one
    // before it.
    const auto after = std::find_if(m_stations.begin(), m_stations.end(),
                                    [zh](const Station& s) { return s.zh >= zh - kSameChainage; });
    const Station& next = *after;
    const bool alone = std::fabs(next.zh - zh) <= kSameChainage;
    const Station& previous = alone ? next : *(after - 1);
    // Example: chainage 150 between 100 and 200 gives t = 0.5.
    const double t = alone ? 0.0 : (zh - previous.zh) / (next.zh - previous.zh);
    // The half width is interpolated too: 10 and 20 give 15 at 150, so offset 15.5 fails and the
    // outputs stay unchanged.
    if (offset > lerp(previous.halfWidth, next.halfWidth, t)) return false;
    // Each station's value at the offset is blended: at 150, offset 12 gives 9.76 and 10.52, whose
    // mean is 10.14.
    design = lerp(designAt(previous, offset), designAt(next, offset), t);
    natural = lerp(groundAt(previous, offset), groundAt(next, offset), t);
    return true;
}
