#pragma once
// A result-buffer chain with one owner: released with the list, copied deep.

struct resbuf;

class ArxDbgRbList {
public:
    ArxDbgRbList() = default;
    // Takes ownership of the chain.
    explicit ArxDbgRbList(resbuf* chain);
    ArxDbgRbList(const ArxDbgRbList& other);
    ArxDbgRbList& operator=(const ArxDbgRbList& other);
    ArxDbgRbList(ArxDbgRbList&& other) noexcept;
    ArxDbgRbList& operator=(ArxDbgRbList&& other) noexcept;
    ~ArxDbgRbList();

    // The chain, still owned by the list.
    resbuf* data() const { return m_head; }
    bool isEmpty() const { return m_head == nullptr; }
    int length() const;
    // Appends a node (or a chain) and takes ownership of it.
    void addTail(resbuf* node);
    // Gives the chain to the caller; the list is empty afterwards.
    resbuf* orphanData();
    void removeAll();

private:
    resbuf* m_head = nullptr;
};
