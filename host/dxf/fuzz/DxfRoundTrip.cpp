// Any bytes as a drawing file: a file is refused with a message and an empty
// database, or read whole, every group of it accounted for (taken, kept or
// named in a warning: the reader's group accounting is on for the target's
// reads); what was read saves, the saved file reads back without a repair,
// and saving that again gives the same file.

#include "DxfFile.h"
#include "FuzzTarget.h"

#include "AcDbDatabase.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

const std::vector<std::string>& wentNowhere() { return cadhost::lastDxfUnaccountedGroups(); }

// The reader's group accounting, on for the target's reads only.
struct GroupAccounting {
    GroupAccounting() { cadhost::setDxfGroupAccounting(true); }
    ~GroupAccounting() { cadhost::setDxfGroupAccounting(false); }
};

}  // namespace

VEMK_FUZZ_TARGET(DxfRoundTrip, input) {
    const std::filesystem::path given = vemkfuzz::scratchFile("given.dxf", input);
    const std::filesystem::path saved = vemkfuzz::scratchFolder() / "saved.dxf";
    const std::filesystem::path again = vemkfuzz::scratchFolder() / "again.dxf";

    const GroupAccounting accounting;
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (cadhost::readDxfFile(db.get(), given.string()) != Acad::eOk) {
        vemkfuzz::require(db->numObjects() == 0, "a refused file left objects in the database");
        vemkfuzz::require(!cadhost::lastDxfError().empty(), "a refused file without a reason");
        return;
    }
    vemkfuzz::require(wentNowhere().empty(), "groups went nowhere:" + listed(wentNowhere()));
    // What ZOOM Extents and the extents variables walk.
    db->updateExt(true);

    vemkfuzz::require(cadhost::writeDxfFile(db.get(), saved.string()) == Acad::eOk,
                      "saving what was read failed: " + cadhost::lastDxfError());
    db.reset();

    auto back = std::make_unique<AcDbDatabase>(false, true);
    vemkfuzz::require(cadhost::readDxfFile(back.get(), saved.string()) == Acad::eOk,
                      "the saved file does not read: " + cadhost::lastDxfError());
    vemkfuzz::require(cadhost::lastDxfWarnings().empty(),
                      "the saved file needed repairs:" + listed(cadhost::lastDxfWarnings()));
    vemkfuzz::require(wentNowhere().empty(), "groups of the saved file went nowhere:" + listed(wentNowhere()));
    vemkfuzz::require(cadhost::writeDxfFile(back.get(), again.string()) == Acad::eOk,
                      "saving the saved file failed: " + cadhost::lastDxfError());
    vemkfuzz::require(bytesOf(again) == bytesOf(saved), "saving the saved file again changed it");
}
