#include "DxfGroupCodes.h"
#include "DxfReader.h"
#include "DxfTagReader.h"

#include <cmath>

namespace cadhost {

namespace {

bool isHexText(std::string_view text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

bool DxfStreamChecker::take(DxfTagReader& reader, const DxfTag& tag) {
    if (sawEof_ || reader.failed()) return false;
    const long valueLine = tag.line + 1;
    number_.kind = DxfNumber::kNone;
    switch (dxfValueType(tag.code)) {
    case DxfValueType::kReal: {
        double v = 0;
        if (!parseDxfDouble(tag.value, v)) {
            reader.fail(valueLine, "number expected");
        } else {
            number_.kind = DxfNumber::kReal;
            number_.real = v;
        }
        break;
    }
    case DxfValueType::kInt16:
    case DxfValueType::kInt32:
    case DxfValueType::kInt64:
    case DxfValueType::kBool: {
        long long i = 0;
        double v = 0;
        if (parseDxfInt(tag.value, i)) {
            number_.kind = DxfNumber::kInteger;
            number_.integer = i;
        } else if (!(parseDxfDouble(tag.value, v) && std::isfinite(v))) {
            reader.fail(valueLine, "integer expected");
        }
        break;
    }
    case DxfValueType::kHandle: {
        unsigned long long h = 0;
        if (!parseDxfHandle(tag.value, h)) {
            // Group 5 of an R12 dimension style names a block; the reader
            // checks handles where it takes them.
            if (tag.code != 5) reader.fail(valueLine, "handle expected");
            break;
        }
        number_.kind = DxfNumber::kHandle;
        number_.handle = h;
        if (h > check_.maxHandle) check_.maxHandle = h;
        break;
    }
    case DxfValueType::kBinary:
        if (tag.value.size() % 2 != 0 || !isHexText(tag.value))
            reader.fail(valueLine, "binary chunk of hexadecimal digits expected");
        break;
    case DxfValueType::kString:
        break;
    }
    if (reader.failed()) return false;
    if (expectSectionName_) {
        if (tag.code != 2) {
            reader.fail(tag.line, "section name (group 2) expected");
            return false;
        }
        expectSectionName_ = false;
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
    } else if (tag.value == "EOF") {
        sawEof_ = true;
    } else if (!inSection_) {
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
