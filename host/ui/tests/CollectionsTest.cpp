/*
 * Tests the MFC-style array and geometry types. It covers CUIntArray editing with its clamping and
 * gap-filling rules, appending and inserting an array into itself, CStringArray holding wide
 * strings and CStrings, and CRect arithmetic with its exclusive right and bottom edges.
 */
#include <gtest/gtest.h>

#include "AfxCollections.h"
#include "AfxTypes.h"

namespace {

// Writes each element followed by a comma, so an empty array gives empty text and every element's
// position shows in the result.
std::wstring joined(const CUIntArray& a) {
    std::wstring s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) s += std::to_wstring(a[i]) + L",";
    return s;
}

TEST(CArray, AddInsertRemove) {
    CUIntArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(2), 1);
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(joined(a), L"1,9,9,2,");
    a.InsertAt(6, 7);  // past the end: the gap is filled with defaults
    EXPECT_EQ(joined(a), L"1,9,9,2,0,0,7,");
    a.RemoveAt(1, 2);
    EXPECT_EQ(joined(a), L"1,2,0,0,7,");
    // RemoveAt clamps a count that runs past the end, removing up to the end. A start that is
    // negative or past the end removes nothing, leaving 1,2,0.
    a.RemoveAt(3, 99);
    a.RemoveAt(-1);
    a.RemoveAt(9);
    EXPECT_EQ(joined(a), L"1,2,0,");
    a.SetAt(2, 5);
    // SetAt past the upper bound is ignored rather than growing the array, so there are still
    // three elements.
    a.SetAt(7, 5);
    a.ElementAt(0) = 4;
    EXPECT_EQ(joined(a), L"4,2,5,");
    EXPECT_EQ(a.GetUpperBound(), 2);
    EXPECT_EQ(a.GetData()[1], 2u);
    a.SetSize(1);
    EXPECT_EQ(joined(a), L"4,");
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
}

// When the source is the array itself, Append and InsertAt must copy it before growing. So 1,2
// doubles to four elements, then inserting at 0 doubles it to eight. SetAtGrow(9) on eight
// elements fills index 8 with 0 and stores b[0], which is 1.
TEST(CArray, AppendCopyAndSelfReference) {
    CUIntArray a;
    a.Add(1);
    a.Add(2);
    EXPECT_EQ(a.Append(a), 2);
    EXPECT_EQ(joined(a), L"1,2,1,2,");
    a.InsertAt(0, &a);
    EXPECT_EQ(joined(a), L"1,2,1,2,1,2,1,2,");
    CUIntArray b;
    b.Copy(a);
    b.SetAtGrow(9, b[0]);
    EXPECT_EQ(joined(b), L"1,2,1,2,1,2,1,2,0,1,");
}

TEST(CArray, Strings) {
    CStringArray names;
    names.Add(L"User");
    names.Add(CString(L"Dwg"));
    names.InsertAt(0, L"Sys");
    EXPECT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], L"Sys");
    EXPECT_EQ(names.GetAt(2), L"Dwg");
}

// The right and bottom edges are exclusive: PtInRect is true at the top-left corner and false on
// the right edge. A rectangle whose left is past its right is empty until NormalizeRect swaps the
// edges, giving 0,0 to 5,5.
TEST(CRect, Geometry) {
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight() - r.TopLeft(), CSize(20, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 40)));
    r.OffsetRect(-10, 5);
    EXPECT_EQ(r, CRect(0, 25, 20, 65));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(-1, 23, 21, 67));
    CRect flipped(5, 5, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(CPoint(0, 0), CSize(5, 5)));
    EXPECT_FALSE(flipped.IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
}

}  // namespace
