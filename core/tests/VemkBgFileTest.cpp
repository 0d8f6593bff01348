/*
 * Checks that a background-file path is kept for each road and each kind of file, and how an
 * elevation file is chosen at a prompt. GLBgFile stores a path for a kind and a road, and
 * GetBgFile reads it back. The entry sits in a named dictionary keyed by the road's name, which
 * ReadNamedDictionary and WriteNamedDictionary reach directly. SelectElevFile is driven by answer
 * lines queued on a terminal.
 */
#include "RoadFixture.h"
#include "ScratchFiles.h"
#include "Vemk.h"

#include "AfxWin.h"
#include "UiIo.h"

namespace {

class VemkBgFileTest : public RoadTest {
protected:
    // Builds a named 100-unit horizontal polyline at height y, so each road is a separate piece
    // with its own stake code.
    AcDbObjectId road(const wchar_t* name, double y) {
        return addPiece(polyline({{0, y}, {100, y}}), name, 0.0, true);
    }
};

TEST_F(VemkBgFileTest, ChoicesAreKeptPerRoadAndPerKindOfFile) {
    AcDbObjectId one = road(L"路一", 0);
    AcDbObjectId two = road(L"Road2", 50);

    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvSjBgFile, one), CString());
    ASSERT_TRUE(Vemk::GLBgFile(Vemk::kQvSjBgFile, L"D:\\bg\\one.bgs", one));
    ASSERT_TRUE(Vemk::GLBgFile(Vemk::kQvZrBgFile, L"D:\\bg\\one.bgz", one));
    // A relative path is kept as given, not made absolute.
    ASSERT_TRUE(Vemk::GLBgFile(Vemk::kQvSjBgFile, L"two.bgs", two));

    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvSjBgFile, one), CString(L"D:\\bg\\one.bgs"));
    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvZrBgFile, one), CString(L"D:\\bg\\one.bgz"));
    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvSjBgFile, two), CString(L"two.bgs"));
    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvZrBgFile, two), CString());
    // A kind never written for a road gives an empty path, even when another kind is kept for that
    // road.
    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvZhBgFile, one), CString());

    // Keyed by the road's stake code, which is its name.
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvSjBgFile, L"路一"), CString(L"D:\\bg\\one.bgs"));

    // Writing the same kind and road again replaces the earlier path.
    ASSERT_TRUE(Vemk::GLBgFile(Vemk::kQvSjBgFile, L"D:\\bg\\new.bgs", one));
    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvSjBgFile, one), CString(L"D:\\bg\\new.bgs"));
}

TEST_F(VemkBgFileTest, NoRoadGivesEmptyPath) {
    road(L"路一", 0);
    ASSERT_TRUE(Vemk::WriteNamedDictionary(Vemk::kQvSjBgFile, L"路一", L"a.bgs"));
    // A null id gives an empty path, although the dictionary holds an entry for the only road.
    EXPECT_EQ(Vemk::GetBgFile(Vemk::kQvSjBgFile, AcDbObjectId()), CString());
}

TEST(VemkSelectElevFile, AsksForAnExistingFileOfTheKind) {
    ScratchFiles files;
    // "road.bgs" has 8 characters, so cutting them off the file's full path leaves its folder with
    // the trailing separator.
    const CString folder = files.write("road.bgs", L"0 10 0\n").Left(files.path("road.bgs").GetLength() - 8);
    // Typed at a terminal: a name that is no file is asked again, and names are
    // taken from the folder the dialog opens in.
    cadhost::QueueUiIo io({L"missing", L"road", L"^C"}, /*terminal=*/true);
    cadhost::ScopedUiIo scope(io);
    // Kept so the check below can show the resource handle is the same once the dialog has closed.
    const HINSTANCE resources = AfxGetResourceHandle();
    EXPECT_EQ(Vemk::SelectElevFile(Vemk::kDesignElevFile, folder), files.path("road.bgs"));
    EXPECT_NE(io.output().find(L"请选择设计标高文件 (设计标高文件(*.bgs)) <dlsjbg>: "), std::wstring::npos);
    EXPECT_NE(io.output().find(L"File not found."), std::wstring::npos);
    // The ^C still left in the queue cancels this prompt, which gives an empty path.
    EXPECT_EQ(Vemk::SelectElevFile(Vemk::kNatureElevFile, folder), CString());
    EXPECT_EQ(AfxGetResourceHandle(), resources);  // the core's were current only around the dialog

    io.push(L"road.bgs");
    // Clears the captured text, so the check below sees only what the next call prints.
    io.takeOutput();
    // Kind 3 gives an empty path without reading the queued line or printing anything, as the
    // pending count and output below show.
    EXPECT_EQ(Vemk::SelectElevFile(static_cast<Vemk::enumElevFile>(3), folder), CString());
    EXPECT_EQ(io.pending(), 1u);
    EXPECT_EQ(io.output(), L"");
}

}  // namespace
