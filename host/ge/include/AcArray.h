#pragma once

#include <algorithm>
#include <cassert>
#include <vector>

// The host's growable array, indexed by int. Elements compare with their own
// operator== (points and vectors: within the global tolerance). The grow
// length is accepted for compatibility and ignored: storage grows as needed.
template <typename T>
class AcArray {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    AcArray() = default;
    explicit AcArray(int initPhysicalLength, int growLength = 8) {
        (void)growLength;
        if (initPhysicalLength > 0) mItems.reserve(static_cast<size_t>(initPhysicalLength));
    }

    int length() const { return static_cast<int>(mItems.size()); }
    int logicalLength() const { return length(); }
    int physicalLength() const { return static_cast<int>(mItems.capacity()); }
    bool isEmpty() const { return mItems.empty(); }
    int growLength() const { return 8; }
    AcArray& setGrowLength(int) { return *this; }

    T& at(int i) { assert(isValid(i)); return mItems[static_cast<size_t>(i)]; }
    const T& at(int i) const { assert(isValid(i)); return mItems[static_cast<size_t>(i)]; }
    T& operator[](int i) { return at(i); }
    const T& operator[](int i) const { return at(i); }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(length() - 1); }
    const T& last() const { return at(length() - 1); }
    T* asArrayPtr() { return mItems.data(); }
    const T* asArrayPtr() const { return mItems.data(); }

    // Returns the index of the new element.
    int append(const T& value) { mItems.push_back(value); return length() - 1; }
    AcArray& append(const AcArray& other) {
        mItems.insert(mItems.end(), other.mItems.begin(), other.mItems.end());
        return *this;
    }
    // An index past the end appends.
    AcArray& insertAt(int i, const T& value) {
        const int at = std::clamp(i, 0, length());
        mItems.insert(mItems.begin() + at, value);
        return *this;
    }
    AcArray& setAt(int i, const T& value) { at(i) = value; return *this; }

    bool find(const T& value, int& index, int start = 0) const {
        const int found = findFrom(value, start);
        if (found < 0) return false;
        index = found;
        return true;
    }
    // Index of the first match at or after `start`, or -1.
    int findFrom(const T& value, int start = 0) const {
        for (int i = std::max(start, 0); i < length(); ++i)
            if (mItems[static_cast<size_t>(i)] == value) return i;
        return -1;
    }
    bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }

    // Removing outside the array changes nothing.
    AcArray& removeAt(int i) {
        if (isValid(i)) mItems.erase(mItems.begin() + i);
        return *this;
    }
    bool remove(const T& value, int start = 0) {
        const int i = findFrom(value, start);
        if (i < 0) return false;
        removeAt(i);
        return true;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { return removeAt(length() - 1); }
    // Removes the elements start..end, both included.
    AcArray& removeSubArray(int start, int end) {
        start = std::max(start, 0);
        end = std::min(end, length() - 1);
        if (start <= end) mItems.erase(mItems.begin() + start, mItems.begin() + end + 1);
        return *this;
    }
    AcArray& removeAll() { mItems.clear(); return *this; }
    // New elements are value-initialised (zero for numbers, the origin for points).
    AcArray& setLogicalLength(int n) { mItems.resize(static_cast<size_t>(std::max(n, 0))); return *this; }
    // Shrinking below the logical length drops the elements beyond it.
    AcArray& setPhysicalLength(int n) {
        n = std::max(n, 0);
        if (n < length()) mItems.resize(static_cast<size_t>(n));
        if (n > physicalLength()) mItems.reserve(static_cast<size_t>(n));
        else mItems.shrink_to_fit();
        return *this;
    }
    AcArray& reverse() { std::reverse(mItems.begin(), mItems.end()); return *this; }
    AcArray& swap(int i, int j) { std::swap(at(i), at(j)); return *this; }

    iterator begin() { return mItems.begin(); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }

    bool operator==(const AcArray& other) const { return mItems == other.mItems; }
    bool operator!=(const AcArray& other) const { return !(*this == other); }

private:
    bool isValid(int i) const { return i >= 0 && i < length(); }

    std::vector<T> mItems;
};
