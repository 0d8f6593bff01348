/*
 * Releases the held chain when destroyed and on adopt; release gives the chain up without freeing
 * it.
 */
#include "QvRbList.h"

#include "AdsResBuf.h"

CQvRbList::~CQvRbList() { acutRelRb(mHead); }

void CQvRbList::adopt(resbuf* chain) {
    if (chain == mHead) return;
    acutRelRb(mHead);
    mHead = chain;
}

resbuf* CQvRbList::release() {
    resbuf* chain = mHead;
    mHead = nullptr;
    return chain;
}
