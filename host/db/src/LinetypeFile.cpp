/*
 * Loads linetype definitions into a database's linetype table from a .lin text file, or from a
 * built-in set of patterns when a standard file name is found nowhere. readLinFile tries three
 * locations and parses header lines into a name and description and pattern lines into dash
 * lengths. loadLineTypeFile then adds each definition whose name fits the wildcard and is not
 * already in the table. In a pattern, a positive value is a stroke, a negative one a gap and zero
 * a dot.
 */
#include <cwchar>
#include <string>
#include <vector>

#include "AcutWildcard.h"
#include "DbInternal.h"
#include "HostPath.h"
#include "InstallRoot.h"
#include "TextFile.h"

namespace {
struct LinetypeDef {
    std::wstring name;
    std::wstring description;
    std::vector<double> dashes;
};

// The standard dash patterns in millimetres; "2" is half size, "X2" double.
std::vector<LinetypeDef> builtInLinetypes(double unit) {
    const struct {
        const wchar_t* name;
        const wchar_t* description;
        std::vector<double> dashes;
    } base[] = {
        {L"DASHED", L"Dashed __ __ __ __ __ __", {12.7, -6.35}},
        {L"HIDDEN", L"Hidden _ _ _ _ _ _ _ _", {6.35, -3.175}},
        {L"CENTER", L"Center ____ _ ____ _ ____", {31.75, -6.35, 6.35, -6.35}},
        {L"PHANTOM", L"Phantom _____ _ _ _____", {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}},
        {L"DOT", L"Dot . . . . . . . . . .", {0.0, -6.35}},
        {L"DASHDOT", L"Dash dot __ . __ . __ .", {12.7, -6.35, 0.0, -6.35}},
        {L"BORDER", L"Border __ __ . __ __ .", {12.7, -6.35, 12.7, -6.35, 0.0, -6.35}},
        {L"DIVIDE", L"Divide ____ . . ____ . .", {12.7, -6.35, 0.0, -6.35, 0.0, -6.35}},
    };
    std::vector<LinetypeDef> defs;
    for (const auto& b : base) {
        // Each base pattern yields three definitions: at unit 1, DASHED gives DASHED {12.7,-6.35},
        // DASHED2 {6.35,-3.175} and DASHEDX2 {25.4,-12.7}, so 8 bases make 24.
        for (const auto& [suffix, factor] : {std::pair<const wchar_t*, double>{L"", 1.0}, {L"2", 0.5}, {L"X2", 2.0}}) {
            LinetypeDef d{std::wstring(b.name) + suffix, b.description, {}};
            for (double v : b.dashes) d.dashes.push_back(v * factor * unit);
            defs.push_back(std::move(d));
        }
    }
    return defs;
}

std::wstring trim(const std::wstring& s) {
    const auto first = s.find_first_not_of(L" \t\r");
    if (first == std::wstring::npos) return L"";
    // The count runs from the first to the last kept character: for "  ab " first is 2 and last is
    // 3, so substr(2, 2) gives "ab".
    return s.substr(first, s.find_last_not_of(L" \t\r") - first + 1);
}

// "*NAME,description" followed by "A,dash,gap,..."; complex elements in [...] are left out.
std::vector<LinetypeDef> parseLinFile(const std::vector<std::wstring>& lines) {
    std::vector<LinetypeDef> defs;
    for (const std::wstring& raw : lines) {
        const std::wstring line = trim(raw);
        // Blank lines and lines starting with ';' are skipped.
        if (line.empty() || line[0] == L';') continue;
        if (line[0] == L'*') {
            const auto comma = line.find(L',');
            // The name is the text between '*' and the first comma, the description everything
            // after it; with no comma the rest of the line is the name and the description is
            // empty.
            defs.push_back({trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1)),
                            comma == std::wstring::npos ? L"" : trim(line.substr(comma + 1)), {}});
            continue;
        }
        // Pattern lines go to the most recent header; lines before any header, and lines not
        // starting with A or a, are ignored.
        if (defs.empty() || (line[0] != L'A' && line[0] != L'a')) continue;
        int depth = 0;
        std::wstring token;
        // Starting at 1 skips the alignment letter, and the comma after it gives an empty token
        // that is dropped. The loop runs one past the end and treats that position as a comma, so
        // the last token is flushed.
        for (std::size_t i = 1; i <= line.size(); ++i) {
            const wchar_t c = i < line.size() ? line[i] : L',';
            // '[' raises depth before the test and ']' lowers it after, so both brackets and
            // everything between them are never collected.
            if (c == L'[') ++depth;
            if (depth == 0 && c == L',') {
                const std::wstring t = trim(token);
                // wcstod reads the leading number; a token that is not a number becomes 0.0, which
                // is a dot.
                if (!t.empty()) defs.back().dashes.push_back(std::wcstod(t.c_str(), nullptr));
                token.clear();
            } else if (depth == 0) {
                token += c;
            }
            if (c == L']' && depth > 0) --depth;
        }
    }
    return defs;
}

bool readLinFile(const ACHAR* fileName, std::vector<LinetypeDef>& defs) {
    const std::wstring root = cadhost::installRoot();
    // Tried in order: the name as given, under the install root, then under its Sys folder; the
    // first that exists and can be read is parsed.
    for (const std::wstring& path : {std::wstring(fileName), root + fileName, root + L"Sys/" + fileName}) {
        std::vector<std::wstring> lines;
        if (cadhost::fileExists(path) && cadhost::readTextLines(path, lines)) {
            defs = parseLinFile(lines);
            return true;
        }
    }
    // When no file is found, the two standard names, with any path and in any case, fall back to
    // the built-in set.
    const std::wstring bare = cadhost::upperCase(cadhost::fileNameOf(fileName));
    if (bare == L"ACADISO.LIN" || bare == L"ACAD.LIN") {
        // ACAD.LIN gets inch lengths: 12.7 mm times 1/25.4 is 0.5.
        defs = builtInLinetypes(bare == L"ACAD.LIN" ? 1.0 / 25.4 : 1.0);
        return true;
    }
    return false;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* ltName, const ACHAR* fileName) {
    if (!ltName || !*ltName || !fileName || !*fileName) return Acad::eInvalidInput;
    std::vector<LinetypeDef> defs;
    if (!readLinFile(fileName, defs)) return Acad::eFileNotFound;
    AcDbLinetypeTable* table = nullptr;
    if (Acad::ErrorStatus es = getLinetypeTable(table, AcDb::kForWrite); es != Acad::eOk) return es;
    // matched counts names that fit the pattern and loaded counts records added; together they
    // choose the result.
    int matched = 0, loaded = 0;
    for (const LinetypeDef& def : defs) {
        if (!cadhost::wcMatchNoCase(def.name.c_str(), ltName)) continue;
        ++matched;
        // A record that already exists is left untouched but still counts as matched.
        if (table->has(def.name.c_str())) continue;
        auto* rec = new AcDbLinetypeTableRecord;
        rec->setName(def.name.c_str());
        rec->setComments(def.description.c_str());
        rec->setNumDashes(static_cast<int>(def.dashes.size()));
        double length = 0.0;
        for (std::size_t i = 0; i < def.dashes.size(); ++i) {
            rec->setDashLengthAt(static_cast<int>(i), def.dashes[i]);
            // The pattern length adds magnitudes: CENTER gives 31.75 + 6.35 + 6.35 + 6.35 = 50.8.
            length += def.dashes[i] < 0 ? -def.dashes[i] : def.dashes[i];
        }
        rec->setPatternLength(length);
        if (table->add(rec) == Acad::eOk) ++loaded;
        rec->close();
    }
    table->close();
    // With no match the linetype is undefined; when every match was already in the table, the
    // result is a duplicate name.
    if (matched == 0) return Acad::eUndefinedLineType;
    return loaded == 0 ? Acad::eDuplicateRecordName : Acad::eOk;
}
