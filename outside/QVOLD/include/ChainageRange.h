#pragma once
// Whether a chainage lies within a road file's data, one rule for every
// reader of the road's files (design, natural ground, composite, cross
// sections) and every command that asks them.
//
// A chainage worked out from a point of the drawing (a well's insertion
// point) lands a hair off the one the file gives: K0+300 comes out as
// 299.99999999994 against a file beginning at "300 13.5". Within the
// precision the package works to, such a chainage is the file's end point:
//   ChainageOnFile(299.99999999994, 300, 814.159)  true
//   ChainageOnFile(299.998, 300, 814.159)          false

namespace QVOLD {

// Chainages closer than this name the same point of the road.
constexpr double kSameChainage = 0.001;

// True when zh is within the data from first to last, a chainage closer
// than kSameChainage to either end being that end.
inline bool ChainageOnFile(double zh, double first, double last) {
    return zh > first - kSameChainage && zh < last + kSameChainage;
}

}  // namespace QVOLD
