// Any bytes as a road's design elevation file (*.bgs) and as its natural
// ground elevation file (*.bgz): every question about the road at its own
// chainages and between them gets an answer, never undefined behaviour, and
// every elevation answered is a finite number.

#include "FuzzTarget.h"

#include "QvGxDesignElevFile.h"
#include "QvGxNatureElevFile.h"

#include <cmath>
#include <vector>

VEMK_FUZZ_TARGET(RoadElevationFiles, input) {
    const CString design(vemkfuzz::scratchFile("road.bgs", input).wstring().c_str());
    const CString ground(vemkfuzz::scratchFile("road.bgz", input).wstring().c_str());

    const CQvGxDesignElevFile grades(design);
    std::vector<double> chainages = {-1e308, -1.0, 0.0, 0.5, 1e308};
    std::vector<tdfBgsData> line;
    grades.GetBgsData(-1e308, 1e308, line);
    for (const tdfBgsData& point : line) {
        chainages.push_back(point.x);
        chainages.push_back(point.x + 0.0005);
        chainages.push_back(point.x + 1.0);
    }
    for (size_t i = 0; i < chainages.size(); ++i) {
        tdfBgsData point;
        if (grades.GetBgsData(chainages[i], point))
            vemkfuzz::require(std::isfinite(point.y + grades.CalDeltaY(chainages[i])), "a design elevation not finite");
        int before = 0, after = 0;
        grades.GetPosition(chainages[i], before, after);
        const int index = static_cast<int>(i) - 5;
        double a = 0, b = 0;
        grades.GetAngle(index, a);
        grades.GetT(index, a);
        grades.GetK(index, a);
        grades.GetE(index, a);
        grades.GetR(index, a);
        grades.GetRange(index, a, b);
        grades.GetDeltaX(index, a);
        grades.GetDeltaY(index, 1.0, a);
        grades.GetPrevSlp(index, a);
        grades.GetSuccSlp(index, a);
        grades.GetPrevSuccLen(index, a, b);
    }
    std::vector<tdfBgsData> points;
    grades.GetBgsData(chainages, points);

    const CQvGxNatureElevFile natural(ground);
    std::vector<tdfBgzData> groundLine;
    natural.GetBgzData(-1e308, 1e308, groundLine);
    for (const tdfBgzData& point : groundLine) chainages.push_back(point.x);
    natural.GetBgzData(chainages, groundLine, true);
    for (const tdfBgzData& point : groundLine)
        vemkfuzz::require(std::isfinite(point.y) && std::isfinite(point.z), "a ground elevation not finite");
    natural.GetBgzData(chainages, groundLine, false);
}
