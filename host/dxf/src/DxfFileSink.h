#pragma once
// A drawing file written piece by piece: the pieces go to a temporary file
// beside the target, which replaces the target only once everything reached
// the disk. A save that fails half-way leaves the old file as it was and no
// temporary file behind, and the whole text is never held in memory.

#include "HostPath.h"

#include <string>
#include <string_view>

namespace cadhost {

class DxfFileSink {
public:
    DxfFileSink() = default;
    ~DxfFileSink();
    DxfFileSink(const DxfFileSink&) = delete;
    DxfFileSink& operator=(const DxfFileSink&) = delete;

    // Makes the temporary file; false when the target's folder cannot take it.
    bool open(PathArg path);
    bool write(std::string_view piece);
    // Flushes, syncs and renames the temporary file over the target.
    bool commit();

private:
    void discard();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool hadOld_ = false;
    unsigned mode_ = 0;
};

}  // namespace cadhost
