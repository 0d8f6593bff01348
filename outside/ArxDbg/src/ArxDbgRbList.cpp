/*
 * Holds one resbuf chain: copies duplicate it with acutDupRb, moves hand over the pointer and
 * leave the source empty, and removeAll releases the whole chain with acutRelRb.
 */
#include "ArxDbgRbList.h"

#include "AdsResBuf.h"

#include <utility>

ArxDbgRbList::ArxDbgRbList(resbuf* chain) : m_head(chain) {}

ArxDbgRbList::ArxDbgRbList(const ArxDbgRbList& other) : m_head(acutDupRb(other.m_head)) {}

ArxDbgRbList& ArxDbgRbList::operator=(const ArxDbgRbList& other) {
    if (this != &other) {
        // Duplicated before the old chain is released, so this list keeps its chain until the copy
        // exists.
        resbuf* copy = acutDupRb(other.m_head);
        removeAll();
        m_head = copy;
    }
    return *this;
}

ArxDbgRbList::ArxDbgRbList(ArxDbgRbList&& other) noexcept : m_head(std::exchange(other.m_head, nullptr)) {}

ArxDbgRbList& ArxDbgRbList::operator=(ArxDbgRbList&& other) noexcept {
    if (this != &other) {
        removeAll();
        m_head = std::exchange(other.m_head, nullptr);
    }
    return *this;
}

ArxDbgRbList::~ArxDbgRbList() { removeAll(); }

int ArxDbgRbList::length() const {
    int count = 0;
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext) ++count;
    return count;
}

void ArxDbgRbList::addTail(resbuf* node) {
    if (!node) return;
    // Walks to the last node, so each append costs the length of the chain.
    if (m_head) cadhost::lastRb(m_head)->rbnext = node;
    else m_head = node;
}

resbuf* ArxDbgRbList::orphanData() { return std::exchange(m_head, nullptr); }

void ArxDbgRbList::removeAll() {
    if (m_head) acutRelRb(m_head);
    m_head = nullptr;
}
