#include "INISetting.h"

#include "Profile.h"

#include <vector>

CString INISetting::GetSetting(const CString& key, const CString& defaultValue, const CString& section) const {
    // The profile function cuts a value at the buffer's size: grow until it fits.
    for (DWORD size = 512;; size *= 4) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, m_strPath);
        if (length + 1 < size) return CString(buffer.data());
    }
}
