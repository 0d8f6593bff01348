#pragma once
// Copies of result-buffer nodes and chains, by the value type of their codes
// (Vemk::DXFToType).

struct resbuf;

class CVemkRbList {
public:
    CVemkRbList(const CVemkRbList&) = default;
    CVemkRbList& operator=(const CVemkRbList&) = default;
    virtual ~CVemkRbList() = default;

    // Copies the value when both codes carry the same value type; false when
    // they differ or the type is not one the core copies.
    static bool CopyNode(const resbuf* from, resbuf* to);
    // A new node with the same code and value, or null.
    static resbuf* DuplicateNode(const resbuf* from);
    // A copy of the chain, leaving out nodes that cannot be copied.
    static resbuf* Duplicate(const resbuf* chain);
    // The nodes from first through last (to the end when last never comes);
    // null when either is null.
    static resbuf* Duplicate(const resbuf* first, const resbuf* last);
    // Links the node or chain after the last node; returns the head.
    static resbuf* Append(resbuf*& head, resbuf* node);

private:
    CVemkRbList() = default;
};
