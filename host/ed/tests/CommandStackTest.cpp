/*
 * Exercises the command stack's naming rules. A global name matches with or without a leading
 * underscore and without regard to case, and a local name matches only without the underscore. A
 * later group's command of the same name shadows the earlier one until that group is removed.
 * Removing a group's last command leaves no group to remove.
 */
#include <gtest/gtest.h>

#include "AcEdCommandStack.h"

namespace {

void first() {}
void second() {}

TEST(CommandStack, AddsLooksUpAndRemovesCommands) {
    auto* stack = acedRegCmds;
    ASSERT_EQ(stack->addCommand(L"TestGroup", L"_Hello", L"Hallo", ACRX_CMD_MODAL, first), Acad::eOk);
    // "HELLO" collides with "_Hello" in the same group: the underscore and case do not make the
    // names distinct.
    EXPECT_EQ(stack->addCommand(L"TestGroup", L"HELLO", L"Other", ACRX_CMD_MODAL, first), Acad::eDuplicateKey);
    EXPECT_EQ(stack->addCommand(L"TestGroup", L"", L"x", ACRX_CMD_MODAL, first), Acad::eInvalidInput);
    EXPECT_EQ(stack->addCommand(L"TestGroup", L"Null", L"Null", ACRX_CMD_MODAL, nullptr), Acad::eInvalidInput);

    AcEdCommand* byLocal = stack->lookupCmd(L"hallo");
    ASSERT_NE(byLocal, nullptr);
    EXPECT_STREQ(byLocal->globalName(), L"Hello");
    EXPECT_EQ(stack->lookupCmd(L"_hello"), byLocal);
    EXPECT_EQ(stack->lookupCmd(L"hello"), byLocal);
    // The underscore prefix applies to global names only, so "_hallo" finds nothing.
    EXPECT_EQ(stack->lookupCmd(L"_hallo"), nullptr);

    ASSERT_EQ(stack->addCommand(L"Later", L"Hello", L"Hallo", ACRX_CMD_MODAL, second), Acad::eOk);
    EXPECT_EQ(stack->lookupCmd(L"HALLO")->functionAddr(), second);
    // The group name is matched without regard to case, and removing it brings the earlier command
    // back.
    EXPECT_EQ(stack->removeGroup(L"later"), Acad::eOk);
    EXPECT_EQ(stack->lookupCmd(L"HALLO")->functionAddr(), first);

    EXPECT_EQ(stack->removeCmd(L"TestGroup", L"_Hello"), Acad::eOk);
    EXPECT_EQ(stack->lookupCmd(L"hallo"), nullptr);
    EXPECT_EQ(stack->removeCmd(L"TestGroup", L"Hello"), Acad::eKeyNotFound);
    EXPECT_EQ(stack->removeGroup(L"TestGroup"), Acad::eKeyNotFound);
}

}  // namespace
