#pragma once
// Data a plug-in keeps per document: one T for each document that asked,
// made on first use and dropped when the document goes.
//
//   static AcApDataManager<CDocData> DocVars;
//   DocVars.docData().lastPoint = pt;      // the current document's
//
// The manager listens to the document manager from its construction on, so
// a static instance in a plug-in works as written.

#include <map>

#include "AcApDocManager.h"

template <class T>
class AcApDataManager : public AcApDocManagerReactor {
public:
    AcApDataManager() { acDocManager->addReactor(this); }
    ~AcApDataManager() override { acDocManager->removeReactor(this); }
    AcApDataManager(const AcApDataManager&) = delete;
    AcApDataManager& operator=(const AcApDataManager&) = delete;

    void documentToBeDestroyed(AcApDocument* doc) override { mData.erase(doc); }

    T& docData(AcApDocument* doc) { return mData[doc]; }
    T& docData() { return docData(acDocManager->curDocument()); }
    std::map<AcApDocument*, T>& dataMap() { return mData; }

private:
    std::map<AcApDocument*, T> mData;
};
