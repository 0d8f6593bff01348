#pragma once
// Failures on cue for a command run through the editor, and the saved
// drawing to compare before and after: a database reactor that throws
// std::bad_alloc at the nth object appended, modified or erased (once), as
// memory running out there would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <new>
#include <sstream>
#include <string>

#include "AcDbDatabase.h"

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
