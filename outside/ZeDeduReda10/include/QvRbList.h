#pragma once
// Owns a result-buffer chain (a selection filter, a list built for a call)
// and releases it when destroyed.

struct resbuf;

class CQvRbList {
public:
    explicit CQvRbList(resbuf* chain = nullptr) : mHead(chain) {}
    ~CQvRbList();
    CQvRbList(const CQvRbList&) = delete;
    CQvRbList& operator=(const CQvRbList&) = delete;

    // Releases the chain held so far and adopts this one.
    void adopt(resbuf* chain);
    // The head of the chain; the list keeps it.
    resbuf* data() const { return mHead; }
    // Gives the chain up to the caller.
    resbuf* release();

private:
    resbuf* mHead;
};
