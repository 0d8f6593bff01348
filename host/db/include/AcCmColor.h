#pragma once
// An entity or layer colour: ByLayer, ByBlock, an index of the 256-colour
// palette (ACI) or a true colour.

#include <cstdint>

#include "AcDbDefs.h"
#include "Adesk.h"

class AcCmColor {
public:
    AcCmColor() = default;

    AcDb::ColorMethod colorMethod() const { return static_cast<AcDb::ColorMethod>(mMethod); }
    bool isByLayer() const { return mMethod == AcDb::kByLayer; }
    bool isByBlock() const { return mMethod == AcDb::kByBlock; }
    bool isByACI() const { return mMethod == AcDb::kByACI; }
    bool isByColor() const { return mMethod == AcDb::kByColor; }
    bool isForeground() const { return mMethod == AcDb::kForeground; }
    bool isNone() const { return mMethod == AcDb::kNone; }

    void setByLayer() { mMethod = AcDb::kByLayer; mValue = 256; }
    void setByBlock() { mMethod = AcDb::kByBlock; mValue = 0; }
    // 0 is ByBlock, 256 ByLayer, 1..255 the palette; anything else is refused.
    bool setColorIndex(Adesk::UInt16 index);
    // The palette index; 256 ByLayer, 0 ByBlock, 7 for a true colour.
    Adesk::UInt16 colorIndex() const;
    void setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b);
    Adesk::UInt8 red() const { return isByColor() ? static_cast<Adesk::UInt8>(mValue >> 16) : 0; }
    Adesk::UInt8 green() const { return isByColor() ? static_cast<Adesk::UInt8>(mValue >> 8) : 0; }
    Adesk::UInt8 blue() const { return isByColor() ? static_cast<Adesk::UInt8>(mValue) : 0; }

    bool operator==(const AcCmColor& c) const { return mMethod == c.mMethod && mValue == c.mValue; }
    bool operator!=(const AcCmColor& c) const { return !(*this == c); }

private:
    std::uint8_t mMethod = AcDb::kByLayer;
    std::uint32_t mValue : 24 = 256;
};
