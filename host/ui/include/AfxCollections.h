#pragma once
// The MFC array classes the package keeps its lists in. Indexes are INT_PTR.
// Reading outside the array is a programming error (asserted); changes with
// an index or count out of range are clamped or ignored, never written
// outside the array.

#include <algorithm>
#include <cassert>
#include <iterator>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // The growth step is the host's tuning knob; a vector grows by itself.
    void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1) { m_items.resize(std::max<INT_PTR>(newSize, 0)); }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_items[checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_items[checked(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_items[checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }

    void SetAt(INT_PTR index, ARG_TYPE item) {
        if (index >= 0 && index < GetSize()) m_items[index] = item;
    }
    // The value is copied first: it may be an element of this array.
    void SetAtGrow(INT_PTR index, ARG_TYPE item) {
        if (index < 0) return;
        TYPE copy = item;
        if (index >= GetSize()) m_items.resize(index + 1);
        m_items[index] = std::move(copy);
    }
    // Returns the new element's index.
    INT_PTR Add(ARG_TYPE item) {
        m_items.push_back(item);
        return GetUpperBound();
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& other) {
        INT_PTR first = GetSize();
        if (&other == this) {
            m_items.reserve(m_items.size() * 2);
            std::copy_n(m_items.begin(), first, std::back_inserter(m_items));
        } else {
            m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        }
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this) m_items = other.m_items;
    }

    // Inserting past the end first grows the array to `index`.
    void InsertAt(INT_PTR index, ARG_TYPE item, INT_PTR count = 1) {
        if (index < 0 || count <= 0) return;
        TYPE copy = item;
        if (index > GetSize()) m_items.insert(m_items.end(), static_cast<std::size_t>(index - GetSize()), TYPE());
        m_items.insert(m_items.begin() + index, count, copy);
    }
    void InsertAt(INT_PTR start, const CArray* other) {
        if (!other || start < 0) return;
        CArray copy = *other;
        if (start > GetSize()) m_items.resize(start);
        m_items.insert(m_items.begin() + start, copy.m_items.begin(), copy.m_items.end());
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || index >= GetSize() || count <= 0) return;
        m_items.erase(m_items.begin() + index, m_items.begin() + index + std::min(count, GetSize() - index));
    }

private:
    std::size_t checked(INT_PTR index) const {
        assert(index >= 0 && index < GetSize() && "array index out of range");
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const CString&> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CPtrArray : public CArray<void*, void*> {};
