/*
 * Checks resolveDrawingPath and isDwgSignature against files made in a ScratchFolder. A drawing
 * path with backslashes and any case resolves to a real DWG file where one exists, else to the DXF
 * file beside it, else stays as written. isDwgSignature is tried on leading DWG bytes, text and
 * binary DXF headers, and empty input.
 */
#include "DrawingFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

using namespace cadhost;

namespace {

TEST(DrawingFile, DwgNameFindsTheDxfBesideIt) {
    ScratchFolder scratch;
    scratch.makeFolder("dwg");
    scratch.makeFile("dwg/TkWell.dxf");
    // Real.dwg holds bytes that isDwgSignature accepts (see DwgSignature), while TkWell has no DWG
    // file at all, so each name takes a different branch.
    scratch.makeFile("dwg/Real.dwg", "AC1027");
    scratch.makeFile("dwg/Real.dxf");
    struct Case { std::string written, resolved; };
    const Case cases[] = {
        {"Dwg\\TkWell.dwg", "dwg/TkWell.dxf"},
        {"DWG\\tkwell.DWG", "dwg/TkWell.dxf"},
        {"dwg\\TkWell.dxf", "dwg/TkWell.dxf"},
        {"dwg\\real.dwg", "dwg/Real.dwg"},        // a real DWG file comes first
        {"dwg\\None.dwg", "dwg/None.dwg"},        // neither: kept as written
        {"dwg\\TkWell.txt", "dwg/TkWell.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveDrawingPath(scratch.path() + c.written), scratch.path() + c.resolved) << c.written;
}

TEST(DrawingFile, DwgSignature) {
    // The explicit length of 8 keeps the trailing NUL bytes in the view; without it the view would
    // stop at the first NUL.
    EXPECT_TRUE(isDwgSignature(std::string_view("AC1027\0\0", 8)));
    EXPECT_TRUE(isDwgSignature("AC1015"));
    EXPECT_FALSE(isDwgSignature("  0\r\nSECTION"));
    // The first 18 bytes of a binary DXF file (its signature text), as byte values.
    constexpr char kBinaryDxf[] = {'\x41', '\x75', '\x74', '\x6F', '\x43', '\x41', '\x44', '\x20', '\x42',
                                   '\x69', '\x6E', '\x61', '\x72', '\x79', '\x20', '\x44', '\x58', '\x46'};
    EXPECT_FALSE(isDwgSignature(std::string_view(kBinaryDxf, sizeof kBinaryDxf)));
    EXPECT_FALSE(isDwgSignature(""));
}

}  // namespace
