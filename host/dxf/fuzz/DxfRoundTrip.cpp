// Any bytes as a drawing file: a file is refused with a message and an empty
// database, or read whole; what was read saves (unless it holds a number that
// is not finite: then the save is refused with a message and writes nothing),
// the saved file reads back without a repair, and saving that again gives the
// same file.

#include "DxfFile.h"
#include "FuzzTarget.h"

#include "AcDbDatabase.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string warningsText() {
    std::string text;
    for (const std::string& warning : cadhost::lastDxfWarnings()) text += "\n  " + warning;
    return text;
}

}  // namespace

VEMK_FUZZ_TARGET(DxfRoundTrip, input) {
    const std::filesystem::path given = vemkfuzz::scratchFile("given.dxf", input);
    const std::filesystem::path saved = vemkfuzz::scratchFolder() / "saved.dxf";
    const std::filesystem::path again = vemkfuzz::scratchFolder() / "again.dxf";

    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (cadhost::readDxfFile(db.get(), given.string()) != Acad::eOk) {
        vemkfuzz::require(db->numObjects() == 0, "a refused file left objects in the database");
        vemkfuzz::require(!cadhost::lastDxfError().empty(), "a refused file without a reason");
        return;
    }
    // What ZOOM Extents and the extents variables walk.
    db->updateExt(true);

    std::filesystem::remove(saved);
    if (cadhost::writeDxfFile(db.get(), saved.string()) != Acad::eOk) {
        const bool notFinite = cadhost::lastDxfError().find("not finite") != std::string::npos;
        vemkfuzz::require(notFinite, "saving what was read failed: " + cadhost::lastDxfError());
        vemkfuzz::require(!std::filesystem::exists(saved), "a refused save left a file");
        return;
    }
    db.reset();

    auto back = std::make_unique<AcDbDatabase>(false, true);
    vemkfuzz::require(cadhost::readDxfFile(back.get(), saved.string()) == Acad::eOk,
                      "the saved file does not read: " + cadhost::lastDxfError());
    vemkfuzz::require(cadhost::lastDxfWarnings().empty(), "the saved file needed repairs:" + warningsText());
    vemkfuzz::require(cadhost::writeDxfFile(back.get(), again.string()) == Acad::eOk,
                      "saving the saved file failed: " + cadhost::lastDxfError());
    vemkfuzz::require(bytesOf(again) == bytesOf(saved), "saving the saved file again changed it");
}
