// The run-time class records, their load-time links and the type names that
// every drawing stores.

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "VemkEnt.h"
#include "VemkTypeManage.h"
#include "VemkWell.h"
#include "VemkXL.h"

// Forwards to CVemkTypeManage::AnalyzeAppName unchanged, so the AnalyzeAppName test can call it
// through this struct; the return value and both out-parameters pass straight through.
struct CVemkTypeManagePeer {
    static bool Analyze(const wchar_t* name, CString& typeName, CString& exTypeName) {
        return CVemkTypeManage::AnalyzeAppName(name, typeName, exTypeName);
    }
};

namespace {

// Walks a singly linked chain of class records from first, following m_pNextDerivedClass when
// siblings is true and m_pNextClass otherwise, and collects each m_lpszClassName in visit order.
// Comparisons therefore check order as well as membership. A null first gives an empty vector.
std::vector<std::string> names(const CVemkDynCreate* first, bool siblings) {
    std::vector<std::string> out;
    for (const CVemkDynCreate* p = first; p; p = siblings ? p->m_pNextDerivedClass : p->m_pNextClass)
        out.push_back(p->m_lpszClassName);
    return out;
}

// Lists only the direct children of a record: it starts at m_pFirstDerivedClass and follows
// sibling links. A leaf record gives an empty vector.
std::vector<std::string> derivedOf(const CVemkDynCreate& record) { return names(record.m_pFirstDerivedClass, true); }

}  // namespace

TEST(VemkClass, RecordsAreLinkedInRegistrationOrder) {
    // The expected vectors fix both which records are linked and their order, so registering
    // another class, or registering in a different order, changes these lists.
    EXPECT_EQ(names(CVemkDynCreate::pFirstClass, false),
              (std::vector<std::string>{"CVemkWell", "CVemkPg", "CVemkQg", "CVemkXL", "CVemkObj", "CVemkEnt",
                                        "CVemkTypeCustomManage", "CVemkTypeManage"}));
    EXPECT_EQ(derivedOf(CVemkObj::classCVemkObj), (std::vector<std::string>{"CVemkEnt", "CVemkTypeManage"}));
    EXPECT_EQ(derivedOf(CVemkEnt::classCVemkEnt), (std::vector<std::string>{"CVemkWell", "CVemkXL"}));
    EXPECT_EQ(derivedOf(CVemkXL::classCVemkXL), (std::vector<std::string>{"CVemkPg", "CVemkQg"}));
    EXPECT_EQ(derivedOf(CVemkTypeManage::classCVemkTypeManage), (std::vector<std::string>{"CVemkTypeCustomManage"}));
    // CVemkQg has no derived records, so its chain head is null.
    EXPECT_TRUE(derivedOf(CVemkQg::classCVemkQg).empty());
}

// Visits every registered record and calls CreateObject on each. An object must come back for
// CVemkQg, CVemkPg and CVemkWell only; every other record must return null. The unique_ptr deletes
// each created object before the next record is tried.
TEST(VemkClass, OnlyTheConcreteCableObjectsAreCreatable) {
    for (CVemkDynCreate* record = CVemkDynCreate::pFirstClass; record; record = record->m_pNextClass) {
        std::unique_ptr<CVemkObj> object(record->CreateObject());
        const std::string name = record->m_lpszClassName;
        const bool creatable = name == "CVemkQg" || name == "CVemkPg" || name == "CVemkWell";
        ASSERT_EQ(object != nullptr, creatable) << name;
        if (object) {
            // A created object must point back to the very record that made it, report that
            // record's class name, and have an empty extended class name.
            EXPECT_EQ(object->GetRuntimeClass(), record);
            EXPECT_EQ(object->GetClassNameW(), CString(record->m_lpszClassName));
            EXPECT_TRUE(object->GetExClassName().IsEmpty());
        }
        // This is checked for every record, creatable or not: none has an extended class name.
        EXPECT_EQ(record->m_lpszExClassName, nullptr);
    }
}

// Memory running out while an object is created is no "no object": taken so,
// a cable object would read as none (a well as "not a well") and the command
// would go on without it.
TEST(VemkClass, AFailedCreationGoesOnToTheCaller) {
    // A hand-built record whose factory throws. Its parent is CVemkEnt's record and its remaining
    // link fields are null.
    CVemkDynCreate failing = {"CVemkFailing", 0, []() -> CVemkObj* { throw std::bad_alloc(); },
                              &CVemkEnt::classCVemkEnt, nullptr, nullptr, nullptr, nullptr};
    EXPECT_THROW(failing.CreateObject(), std::bad_alloc);
    const CVemkTypeManage manage(&failing);
    // IsRightTypeInfo on a manager for this record must let the same bad_alloc out, not answer
    // false.
    EXPECT_THROW(manage.IsRightTypeInfo(), std::bad_alloc);
}

TEST(VemkClass, KindAndDerivation) {
    CVemkQg trench;
    // IsKindOf walks up from CVemkQg through CVemkXL and CVemkEnt to CVemkObj, but never sideways
    // to the sibling CVemkPg. IsDerivedFrom holds in one direction only.
    EXPECT_TRUE(trench.IsKindOf(&CVemkXL::classCVemkXL));
    EXPECT_TRUE(trench.IsKindOf(&CVemkEnt::classCVemkEnt));
    EXPECT_TRUE(trench.IsKindOf(&CVemkObj::classCVemkObj));
    EXPECT_FALSE(trench.IsKindOf(&CVemkPg::classCVemkPg));
    EXPECT_TRUE(CVemkQg::classCVemkQg.IsDerivedFrom(&CVemkObj::classCVemkObj));
    EXPECT_FALSE(CVemkObj::classCVemkObj.IsDerivedFrom(&CVemkQg::classCVemkQg));
    EXPECT_EQ(trench.GetClassNameW(), L"CVemkQg");
}

TEST(VemkClass, TypeNamesAreTheStoredOnes) {
    struct Case {
        const CVemkDynCreate* record;
        const wchar_t* typeName;
    };
    // The stored name joins the record's ancestry with underscores. A chain under CVemkEnt starts
    // at CVemkEnt and leaves out CVemkObj, for example CVemkEnt_CVemkXL_CVemkQg, while other
    // chains start at CVemkObj. A null record gives an empty name.
    const Case cases[] = {
        {&CVemkQg::classCVemkQg, L"CVemkEnt_CVemkXL_CVemkQg"},
        {&CVemkPg::classCVemkPg, L"CVemkEnt_CVemkXL_CVemkPg"},
        {&CVemkWell::classCVemkWell, L"CVemkEnt_CVemkWell"},
        {&CVemkXL::classCVemkXL, L"CVemkEnt_CVemkXL"},
        {&CVemkEnt::classCVemkEnt, L"CVemkEnt"},
        {&CVemkTypeCustomManage::classCVemkTypeCustomManage, L"CVemkObj_CVemkTypeManage_CVemkTypeCustomManage"},
        {&CVemkObj::classCVemkObj, L"CVemkObj"},
        {nullptr, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(CVemkTypeManage::GetTypeNameFromRunType(c.record), c.typeName);
}

TEST(VemkClass, CableObjectsCarryTheirTypeManagers) {
    struct Case {
        std::unique_ptr<CVemkEnt> object;
        const wchar_t* exType;
    };
    Case cases[] = {
        {std::make_unique<CVemkQg>(), L"Kelvo"},
        {std::make_unique<CVemkPg>(), L"电力排管"},
        {std::make_unique<CVemkWell>(), L"井类"},
    };
    // Each of the three objects carries a manager whose run type is the object's own record and
    // whose extended type name is the one listed in its case.
    for (const Case& c : cases) {
        const CVemkTypeManage* manager = c.object->GetTypeManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetRunType(), c.object->GetRuntimeClass());
        EXPECT_EQ(manager->GetExTypeName(), c.exType);
        EXPECT_TRUE(c.object->IsHaveTypeInfo());
        EXPECT_TRUE(manager->IsRightTypeInfo());
    }
    // CVemkXL has no manager and reports no type information.
    CVemkXL route;
    EXPECT_EQ(route.GetTypeManager(), nullptr);
    EXPECT_FALSE(route.IsHaveTypeInfo());
    // IsRightTypeInfo depends on the record, not the name. It is false for the CVemkXL and
    // CVemkEnt records and for a default manager. It is true for CVemkQg even with the extended
    // name "other".
    EXPECT_FALSE(CVemkTypeManage(&CVemkXL::classCVemkXL).IsRightTypeInfo());
    EXPECT_FALSE(CVemkTypeManage(&CVemkEnt::classCVemkEnt).IsRightTypeInfo());
    EXPECT_FALSE(CVemkTypeManage().IsRightTypeInfo());
    EXPECT_TRUE(CVemkTypeManage(&CVemkQg::classCVemkQg, L"other").IsRightTypeInfo());
}

TEST(VemkClass, AnalyzeAppName) {
    struct Case {
        const wchar_t* name;
        bool isTag;
        const wchar_t* typeName;
        const wchar_t* exType;
    };
    // Only names that start with exactly "Type__", case-sensitive and with two underscores, are
    // accepted. The rest is split at its last '-': "Type__A-B-C" gives "A-B" and "C". With no '-',
    // the extended part is empty, and an empty left part is allowed.
    const Case cases[] = {
        {L"Type__CVemkEnt_CVemkXL_CVemkQg-Kelvo", true, L"CVemkEnt_CVemkXL_CVemkQg", L"Kelvo"},
        {L"Type__CVemkEnt_CVemkXL_CVemkPg-电力排管", true, L"CVemkEnt_CVemkXL_CVemkPg", L"电力排管"},
        {L"Type__A-B-C", true, L"A-B", L"C"},
        {L"Type__CVemkEnt_CVemkWell", true, L"CVemkEnt_CVemkWell", L""},
        {L"Type__", true, L"", L""},
        {L"Type__-x", true, L"", L"x"},
        {L"TYPE__CVemkEnt_CVemkWell-井类", false, L"keep", L"keep"},
        {L"Type_CVemkEnt_CVemkWell", false, L"keep", L"keep"},
        {L"Typ", false, L"keep", L"keep"},
        {L"", false, L"keep", L"keep"},
    };
    for (const Case& c : cases) {
        // Accepted cases start with empty outputs and rejected ones with "keep", so a rejected
        // name is shown to write neither output.
        CString typeName = c.isTag ? L"" : L"keep";
        CString exType = typeName;
        EXPECT_EQ(CVemkTypeManagePeer::Analyze(c.name, typeName, exType), c.isTag) << c.name;
        EXPECT_EQ(typeName, c.typeName) << c.name;
        EXPECT_EQ(exType, c.exType) << c.name;
    }
    CString typeName, exType;
    // A null name is rejected like any other non-tag.
    EXPECT_FALSE(CVemkTypeManagePeer::Analyze(nullptr, typeName, exType));
}

TEST(VemkClass, TypeManagerCopiesAndClones) {
    CVemkTypeManage manager(&CVemkPg::classCVemkPg, L"电力排管");
    // The clone keeps both the run type and the extended name.
    std::unique_ptr<CVemkTypeManage> clone(manager.Clone());
    EXPECT_EQ(clone->GetRunType(), &CVemkPg::classCVemkPg);
    EXPECT_EQ(clone->GetExTypeName(), L"电力排管");
    // GetClassNameW on a manager reports its run type's class name (CVemkPg). GetRuntimeClass
    // stays the manager's own record.
    EXPECT_EQ(clone->GetClassNameW(), L"CVemkPg");
    EXPECT_EQ(clone->GetRuntimeClass(), &CVemkTypeManage::classCVemkTypeManage);
    // With no run type, or with a null extended name, the matching string is empty.
    EXPECT_TRUE(CVemkTypeManage().GetClassNameW().IsEmpty());
    EXPECT_TRUE(CVemkTypeManage(nullptr, nullptr).GetExTypeName().IsEmpty());
}
