#pragma once
// Values a dialog keeps between uses (SetDialogData / GetDialogData). They
// belong to the application profile; the application connects its profile
// here. Until then they live in memory for the session.

#include <string>
#include <string_view>

namespace cadhost {

class DialogDataStore {
public:
    virtual ~DialogDataStore() = default;
    // False when the dialog never stored the value.
    virtual bool read(std::wstring_view dialog, std::wstring_view key, std::wstring& value) = 0;
    virtual bool write(std::wstring_view dialog, std::wstring_view key, std::wstring_view value) = 0;
};

// nullptr restores the in-memory store.
void setDialogDataStore(DialogDataStore* store);
DialogDataStore& dialogDataStore();

}  // namespace cadhost
