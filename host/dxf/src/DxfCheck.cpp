/*
 * Checks a DXF tag stream's section structure and its values before a read, stopping at the first
 * failure, which the reader records. takeStructure pairs SECTION with ENDSEC and demands a section
 * name right after each SECTION. finish reports a missing EOF only when no section was ever
 * opened. checkDxfStream feeds tags until EOF, the stream's end or a refusal, then returns the
 * result with the reader's error.
 */
#include "DxfReader.h"

#include <cmath>

namespace cadhost {

// A value that parses but is infinite or NaN fails.
bool DxfStreamChecker::isWholeReal(std::string_view value) {
    double v = 0;
    return parseDxfDouble(value, v) && std::isfinite(v);
}

// An empty value passes, as zero digits is an even count.
bool DxfStreamChecker::isBinaryChunk(std::string_view value) {
    if (value.size() % 2 != 0) return false;
    for (const char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The failure is placed on the line after the tag's, and false is returned so callers can pass it
// straight on.
bool DxfStreamChecker::badValue(DxfTagReader& reader, const DxfTag& tag) {
    const char* what = "";
    switch (dxfValueType(tag.code)) {
    case DxfValueType::kReal:
        what = "number expected";
        break;
    case DxfValueType::kInt16:
    case DxfValueType::kInt32:
    case DxfValueType::kInt64:
    case DxfValueType::kBool:
        what = "integer expected";
        break;
    case DxfValueType::kHandle:
        what = "handle expected";
        break;
    case DxfValueType::kBinary:
        what = "binary chunk of hexadecimal digits expected";
        break;
    case DxfValueType::kString:
        break;
    }
    reader.fail(tag.line + 1, what);
    return false;
}

bool DxfStreamChecker::takeStructure(DxfTagReader& reader, const DxfTag& tag) {
    // The value of the group following SECTION decides whether the HEADER section is being read.
    if (expectSectionName_) {
        if (tag.code != 2) {
            reader.fail(tag.line, "section name (group 2) expected");
            return false;
        }
        expectSectionName_ = false;
        inHeader_ = tag.value == "HEADER";
        return true;
    }
    if (tag.code != 0) return true;
    if (tag.value == "SECTION") {
        if (inSection_) {
            reader.fail(tag.line, "ENDSEC expected before SECTION");
            return false;
        }
        inSection_ = true;
        expectSectionName_ = true;
        check_.opensSection = true;
    } else if (tag.value == "ENDSEC") {
        inSection_ = false;
        inHeader_ = false;
    } else if (tag.value == "EOF") {
        sawEof_ = true;
    } else if (!inSection_ && !check_.opensSection) {
        // Between sections the reader skips what it finds; before the first
        // one the stream is no drawing.
        reader.fail(tag.line, "SECTION expected");
        return false;
    }
    return true;
}

void DxfStreamChecker::finish(DxfTagReader& reader) {
    // A drawing cut short is read as far as it goes, as RECOVER would.
    if (!reader.failed() && !sawEof_ && !check_.opensSection)
        reader.fail(reader.lineCount() + 1, "unexpected end of file (EOF expected)");
    check_.error = reader.error();
}

DxfStreamCheck checkDxfStream(DxfTagReader& reader) {
    DxfStreamChecker checker;
    DxfTag tag;
    while (!checker.sawEof() && reader.next(tag) && checker.take(reader, tag)) {
    }
    checker.finish(reader);
    return checker.result();
}

}  // namespace cadhost
