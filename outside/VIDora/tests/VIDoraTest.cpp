#include "VIDora.h"

#include "InstallRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(IsDoubleEQ, DefaultAndGivenTolerances) {
    struct Case { double a, b, tol; bool equal; };
    const Case cases[] = {
        {5, 5.0000009, -1, true},
        {5, 5.000002, -1, false},
        {100, 100.0009, 0.001, true},
        {100, 100.002, 0.001, false},
        {-3, -3, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(QV::IsDoubleEQ(c.a, c.b, c.tol), c.equal) << c.a << " " << c.b;
    EXPECT_TRUE(QV::IsDoubleEQ(1, 1 + 1e-7));
    EXPECT_TRUE(QV::ISZERO(0));
    EXPECT_TRUE(QV::ISZERO(-1e-12));
    EXPECT_FALSE(QV::ISZERO(1e-8));
}

TEST(GetInstallDir, EndsWithASeparatorOrIsEmpty) {
    const CString dir = QV::GetInstallDir();
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ(dir[dir.GetLength() - 1], L'/');
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(static_cast<LPCTSTR>(dir))));

    cadhost::setInstallRoot(L"/no/such/installation/");
    EXPECT_TRUE(QV::GetInstallDir().IsEmpty());
    cadhost::setInstallRoot(L"");
}

}  // namespace
