#pragma once
// A fresh editor input for each test, with the output captured.

#include <gtest/gtest.h>

#include "CommandLineOutput.h"
#include "Editor.h"
#include "InputSource.h"
#include "TextEncoding.h"

namespace cadhost::test {

class EditorTest : public ::testing::Test {
protected:
    EditorTest() { editorInput().clear(); }
    ~EditorTest() override { editorInput().clear(); }

    void answers(std::vector<std::wstring> lines) { editorInput().setScript(std::move(lines)); }

    CapturedOutput out;
};

}  // namespace cadhost::test
