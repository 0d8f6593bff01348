#pragma once
// A wide string in 16 bytes where std::wstring takes 32: the texts, tags and
// prompts of a drawing's texts and attributes, of which a large drawing holds
// hundreds of thousands. Up to three characters are kept in place (as
// std::wstring does), longer texts in one block of the block pool.

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>

#include "BlockPool.h"

namespace cadhost {

class CompactWString {
public:
    CompactWString() noexcept = default;
    CompactWString(std::wstring_view text) { assign(text); }
    CompactWString(const wchar_t* text) { assign(text ? std::wstring_view(text) : std::wstring_view()); }
    CompactWString(const std::wstring& text) { assign(text); }
    CompactWString(const CompactWString& other) { assign(other.view()); }
    CompactWString(CompactWString&& other) noexcept {
        std::memcpy(mChars, other.mChars, sizeof mChars);
        other.setEmpty();
    }
    CompactWString& operator=(const CompactWString& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CompactWString& operator=(CompactWString&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(mChars, other.mChars, sizeof mChars);
            other.setEmpty();
        }
        return *this;
    }
    CompactWString& operator=(std::wstring_view text) {
        assign(text);
        return *this;
    }
    CompactWString& operator=(const wchar_t* text) {
        assign(text ? std::wstring_view(text) : std::wstring_view());
        return *this;
    }
    CompactWString& operator=(const std::wstring& text) {
        assign(text);
        return *this;
    }
    ~CompactWString() { release(); }

    const wchar_t* c_str() const { return onHeap() ? heap() : mChars; }
    std::size_t size() const { return onHeap() ? heapSize() : std::wcslen(mChars); }
    bool empty() const { return mChars[0] == 0 && !onHeap(); }
    std::wstring_view view() const { return {c_str(), size()}; }
    std::wstring str() const { return std::wstring(view()); }

private:
    // In place: the characters, mChars[3] always 0. On the heap: the
    // pointer's bytes in mChars[0..1], the size in mChars[2], kOnHeap in mChars[3].
    static constexpr wchar_t kOnHeap = 1;
    static constexpr std::size_t kInPlace = 3;

    bool onHeap() const { return mChars[3] == kOnHeap; }
    wchar_t* heap() const {
        wchar_t* p = nullptr;
        std::memcpy(&p, mChars, sizeof p);
        return p;
    }
    std::size_t heapSize() const {
        std::uint32_t n = 0;
        std::memcpy(&n, &mChars[2], sizeof n);
        return n;
    }
    void setEmpty() { std::memset(mChars, 0, sizeof mChars); }
    void release() {
        if (onHeap()) poolFree(heap(), (heapSize() + 1) * sizeof(wchar_t));
        setEmpty();
    }
    void assign(std::wstring_view text) {
        // Made first: text may be this string's own characters.
        wchar_t* made = nullptr;
        if (text.size() > kInPlace) {
            if (text.size() > UINT32_MAX - 1) throw std::length_error("text too long");
            made = static_cast<wchar_t*>(poolAllocate((text.size() + 1) * sizeof(wchar_t)));
            std::wmemcpy(made, text.data(), text.size());
            made[text.size()] = 0;
        }
        wchar_t inPlace[kInPlace] = {};
        if (!made) std::wmemcpy(inPlace, text.data(), text.size());
        release();
        if (made) {
            const auto n = static_cast<std::uint32_t>(text.size());
            std::memcpy(mChars, &made, sizeof made);
            std::memcpy(&mChars[2], &n, sizeof n);
            mChars[3] = kOnHeap;
        } else {
            std::wmemcpy(mChars, inPlace, kInPlace);
        }
    }

    alignas(8) wchar_t mChars[4] = {};
};

static_assert(sizeof(wchar_t) == 4 && sizeof(CompactWString) == 16);

}  // namespace cadhost
