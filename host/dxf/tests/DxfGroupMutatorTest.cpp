// The fuzz target's structure-aware mutator: each mutation changes what it
// says and keeps the rest, and a file that is no text DXF gives nothing.

#include "../fuzz/DxfGroupMutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using vemkfuzz::DxfGroup;
using vemkfuzz::DxfMutation;

namespace {

// Two entities in one ENTITIES section, each with a handle and two subclass markers, so every
// mutation has markers and records to work on. The drawing holds five groups of code 0 (SECTION,
// LINE, CIRCLE, ENDSEC, EOF), which is the count the kDrop check expects to keep.
const char kDrawing[] =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n1\n20\n2\n11\n3\n21\n4\n"
    "0\nCIRCLE\n5\n2B\n100\nAcDbEntity\n8\nROAD\n100\nAcDbCircle\n10\n0\n20\n0\n40\n2.5\n0\nENDSEC\n0\nEOF\n";

// Parses the drawing afresh on each call, so a mutated copy never carries into the next seed. A
// failed parse is recorded as a test failure, and whatever was parsed is still returned.
std::vector<DxfGroup> drawing() {
    std::vector<DxfGroup> groups;
    EXPECT_TRUE(vemkfuzz::parseDxfGroups(kDrawing, groups));
    return groups;
}

// The groups as a multiset of (code, value). Equal counts mean the same groups, in any order.
std::map<std::pair<int, std::string>, int> counts(const std::vector<DxfGroup>& groups) {
    std::map<std::pair<int, std::string>, int> n;
    for (const DxfGroup& g : groups) ++n[{g.code, g.value}];
    return n;
}

// Counts the places, up to the shorter length, where the two lists hold different groups. A swap
// of two unlike groups gives 2; one changed value gives 1.
size_t differingPlaces(const std::vector<DxfGroup>& a, const std::vector<DxfGroup>& b) {
    size_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i].code != b[i].code || a[i].value != b[i].value;
    return n;
}

// The place of each group relative to the markers of its record: how many
// markers of the record stand before it.
std::vector<std::pair<std::string, int>> sides(const std::vector<DxfGroup>& groups) {
    std::vector<std::pair<std::string, int>> placed;
    int markers = 0;
    for (const DxfGroup& g : groups) {
        // A group of code 0 starts a record, so the count starts again at each record's type.
        if (g.code == 0) markers = 0;
        // Markers are counted, not placed. In the LINE, "8 0" is placed with 1, behind AcDbEntity,
        // and "10 1" with 2, behind AcDbLine.
        if (g.code == 100) ++markers;
        else placed.emplace_back(std::to_string(g.code) + " " + g.value, markers);
    }
    // Sorted, so the comparison sees only which side of the markers each group stands on, not its
    // order among its neighbours.
    std::sort(placed.begin(), placed.end());
    return placed;
}

// A mutation kind with the check its result must pass, given the unmutated groups and the mutated
// ones.
struct Case {
    DxfMutation kind;
    std::function<void(const std::vector<DxfGroup>& before, const std::vector<DxfGroup>& after)> holds;
};

const Case kCases[] = {
    {DxfMutation::kMoveAcrossMarker,
     [](const auto& before, const auto& after) {
         EXPECT_EQ(counts(after), counts(before));
         EXPECT_NE(sides(after), sides(before)) << "no group changed its side of a marker";
     }},
    {DxfMutation::kSwap,
     [](const auto& before, const auto& after) {
         EXPECT_EQ(counts(after), counts(before));
         // Exactly two places differ, so the two groups swapped must be unlike.
         EXPECT_EQ(differingPlaces(before, after), 2u);
     }},
    {DxfMutation::kRepeat,
     [](const auto& before, const auto& after) {
         ASSERT_EQ(after.size(), before.size() + 1);
         auto n = counts(before);
         int more = 0;
         // Adds how many more times each group occurs after the mutation; a repeat adds exactly
         // one.
         for (const auto& [group, count] : counts(after)) more += count - n[group];
         EXPECT_EQ(more, 1);
         // The drawing still opens with the SECTION group.
         EXPECT_EQ(after.front().value, "SECTION");
     }},
    {DxfMutation::kDrop,
     [](const auto& before, const auto& after) {
         ASSERT_EQ(after.size() + 1, before.size());
         // A record's type stays.
         EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const DxfGroup& g) { return g.code == 0; }), 5);
     }},
    {DxfMutation::kNearLimit,
     [](const auto& before, const auto& after) {
         ASSERT_EQ(after.size(), before.size());
         EXPECT_EQ(differingPlaces(before, after), 1u);
         // Only a value is pushed toward its limit; every code stays in its place.
         for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].code, before[i].code);
     }},
    {DxfMutation::kCopyRecord,
     [](const auto& before, const auto& after) {
         const auto records = [](const std::vector<DxfGroup>& groups) {
             return std::count_if(groups.begin(), groups.end(), [](const DxfGroup& g) { return g.code == 0; });
         };
         // One more record type, with at least one more group.
         EXPECT_EQ(records(after), records(before) + 1);
         EXPECT_GT(after.size(), before.size());
     }},
};

TEST(DxfGroupMutator, EachMutationDoesWhatItSaysAndNoMore) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        int applied = 0;
        // 64 seeds per kind. mutateDxfGroups returns false for a seed where the mutation finds
        // nothing to act on, and that seed is skipped.
        for (unsigned seed = 0; seed < 64; ++seed) {
            std::vector<DxfGroup> groups = drawing();
            std::mt19937 rng(seed);
            if (!vemkfuzz::mutateDxfGroups(groups, c.kind, rng)) continue;
            ++applied;
            // Compared with a fresh parse, since groups was mutated in place.
            c.holds(drawing(), groups);
        }
        // More than 8 of the 64 seeds must apply, or the mutation is too seldom exercised on this
        // drawing.
        EXPECT_GT(applied, 8) << "the mutation seldom applies to a drawing with markers";
    }
}

TEST(DxfGroupMutator, WhatIsNoTextDrawingGivesNothing) {
    // A binary file starts with the sentinel the reader knows it by.
    const std::string binary = std::string(cadhost::binaryDxfSentinel()) + "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n";
    // An empty input, a binary file, a first code that is no number, and a lone code without its
    // value. The string mutation and the splice must each give an empty string for all four.
    const std::string kCases[] = {"", binary, "x\nSECTION\n", "0\n"};
    for (const std::string& bytes : kCases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(vemkfuzz::mutateDxfGroups(bytes, 1), "");
        EXPECT_EQ(vemkfuzz::spliceDxfRecords(bytes, kDrawing, 1), "");
    }
}

TEST(DxfGroupMutator, RecordsOfAnotherDrawingAreSplicedWhole) {
    const std::string other = "0\nSECTION\n2\nOBJECTS\n0\nXRECORD\n5\nAA\n1\nnote\n0\nENDSEC\n0\nEOF\n";
    for (unsigned seed = 0; seed < 16; ++seed) {
        std::vector<DxfGroup> spliced, given = drawing();
        // The result of the splice must still parse as a text DXF.
        ASSERT_TRUE(vemkfuzz::parseDxfGroups(vemkfuzz::spliceDxfRecords(kDrawing, other, seed), spliced));
        // Every record the other drawing has is one to three groups long.
        EXPECT_GE(spliced.size(), given.size() + 1);
        EXPECT_LE(spliced.size(), given.size() + 9);
        const auto n = counts(given);
        // Every group of the given drawing is still there, at least as often as before: the splice
        // only adds.
        for (const auto& [group, count] : n) EXPECT_GE(counts(spliced)[group], count);
    }
}

}  // namespace
