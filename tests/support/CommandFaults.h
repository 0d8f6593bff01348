#pragma once
// Failures on cue for a command run through the editor, and the saved
// drawing to compare before and after: a database reactor that throws
// std::bad_alloc at the nth object appended, modified or erased (once), as
// memory running out there would; and a script run under each such failure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "AcDbDatabase.h"
#include "DxfFile.h"
#include "Editor.h"
#include "InputSource.h"
#include "TextEncoding.h"

class FailingReactor : public AcDbDatabaseReactor {
public:
    enum class At { Appended, Modified, Erased };
    // Added to db for as long as it lives.
    FailingReactor(AcDbDatabase* db, At at, std::size_t n) : mDb(db), mAt(at), mLeft(n) { mDb->addReactor(this); }
    ~FailingReactor() override { mDb->removeReactor(this); }
    FailingReactor(const FailingReactor&) = delete;
    FailingReactor& operator=(const FailingReactor&) = delete;

    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { notice(At::Appended); }
    void objectModified(const AcDbDatabase*, const AcDbObject*) override { notice(At::Modified); }
    void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) override { notice(At::Erased); }
    bool fired() const { return mFired; }

private:
    void notice(At at) {
        if (at != mAt || mLeft == 0 || --mLeft > 0) return;
        mFired = true;
        // As the heap refusing there would: through the new-handler, where the host records it.
        if (const std::new_handler handler = std::get_new_handler()) handler();
        throw std::bad_alloc();
    }
    AcDbDatabase* mDb;
    At mAt;
    std::size_t mLeft;
    bool mFired = false;
};

inline constexpr struct {
    const char* what;
    FailingReactor::At at;
} kObjectFaults[] = {
    {"the nth object appended", FailingReactor::At::Appended},
    {"the nth object modified", FailingReactor::At::Modified},
    {"the nth object erased", FailingReactor::At::Erased},
};

// A saved DXF file with its handles numbered in the order they come: a
// command undone has used up handles, which shifts those the writer gives
// the records it makes (the blocks' BLOCK and ENDBLK), and the handle seed.
inline std::string withHandlesInOrder(const std::string& dxf) {
    std::istringstream in(dxf);
    std::ostringstream out;
    std::map<std::string, std::size_t> order;
    std::string code, value;
    bool seed = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        const int group = std::atoi(code.c_str());
        const bool handle = group == 5 || group == 105 || (group >= 320 && group <= 369) || group == 390 || group == 1005;
        if (seed) value = "seed";
        else if (handle) value = std::to_string(order.emplace(value, order.size()).first->second);
        seed = value == "$HANDSEED";
        out << code << '\n' << value << '\n';
    }
    return out.str();
}

// Where two saves part (a line or so before), to show what differs.
inline std::size_t firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return at > 80 ? at - 80 : 0;
}

// The save after a run is the save before it; where they part is shown.
inline void expectSameSave(const std::string& before, const std::string& after) {
    const std::size_t at = firstDifference(before, after);
    EXPECT_TRUE(after == before) << "first difference at byte " << at << ":\n"
                                 << before.substr(at, 300) << "\n----\n"
                                 << after.substr(at, 300);
}

// What a save of the drawing writes, its handles numbered in order.
inline std::string savedDrawing(AcDbDatabase* db, const std::string& path) {
    EXPECT_EQ(cadhost::writeDxfFile(db, path), Acad::eOk) << cadhost::lastDxfError();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return withHandlesInOrder(text.str());
}

// Runs the script (its first line starts the command; lines after the
// command's answers start others) on the drawing fresh() makes anew each
// time, under each failure of kObjectFaults at each nth object in turn, up to
// the first n the command outlives (each of the first 16, then more sparsely:
// a command may add hundreds). A run the failure struck stops at the
// first line, saying `said`, runs none of the lines after the command, and
// leaves the drawing as a save before it wrote it; the save after it is made.
// savePath is a scratch file.
inline void expectFailuresCancelTheLine(const std::function<AcDbDatabase*()>& fresh,
                                        const std::vector<std::wstring>& script, const std::wstring& said,
                                        const std::string& savePath) {
    bool reached = false;
    for (const auto& fault : kObjectFaults) {
        SCOPED_TRACE(fault.what);
        for (std::size_t n = 1;; n += 1 + n / 16) {
            SCOPED_TRACE("n = " + std::to_string(n));
            AcDbDatabase* db = fresh();
            const std::string before = savedDrawing(db, savePath);
            cadhost::editorInput().clear();
            cadhost::editorInput().setScript(script);
            cadhost::LoopResult result;
            bool struck = false;
            {
                const FailingReactor failing(db, fault.at, n);
                result = cadhost::runCommandLoop();
                struck = failing.fired();
            }
            if (!struck) {
                EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
                break;
            }
            reached = true;
            EXPECT_EQ(result.message, L"script line 1 \"" + script.front() + L"\": " + said);
            EXPECT_TRUE(cadhost::editorInput().hasPending()) << "the lines after the command ran";
            expectSameSave(before, savedDrawing(db, savePath));
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_TRUE(reached) << "the command reaches no object";
}
