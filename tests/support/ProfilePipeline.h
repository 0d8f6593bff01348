#pragma once
// A pipeline of a profile for the tests of the profile model and drawing:
// nodes at the given chainages, segment i from node i to node i + 1, a duct
// bank (CVemkPg, kind 2) or a trench (CVemkQg, kind 1) with the elevations
// of its start well (down) and end well (up), its specification text and
// its section height in millimetres.
//
//   CDmGx gx = MakePipeline({0, 100, 300}, {{false}, {true, 18.0, 19.0, L"", 400}});

#include "DmGx.h"

#include <vector>

struct PipeSegmentSpec {
    bool ductBank;
    double down = kDmNoValue;
    double up = kDmNoValue;
    const wchar_t* gg = L"";
    double pipeSize = 0;
};

inline CDmGx MakePipeline(const std::vector<double>& zhs, const std::vector<PipeSegmentSpec>& specs) {
    std::vector<CDmJd> nodes(zhs.size());
    std::vector<CDmGd> segments(specs.size());
    for (std::size_t i = 0; i < zhs.size(); ++i) nodes[i].dZh = zhs[i];
    for (std::size_t i = 0; i < specs.size(); ++i) {
        nodes[i].pEnt->SetDownbg(specs[i].down);
        nodes[i + 1].pEnt->SetUpbg(specs[i].up);
        if (specs[i].ductBank) {
            CVemkPg route;
            route.SetGg(specs[i].gg);
            segments[i].SetEnt(route);
        } else {
            CVemkQg route;
            route.SetGg(specs[i].gg);
            segments[i].SetEnt(route);
        }
        segments[i].nXlType = specs[i].ductBank ? 2 : 1;
        segments[i].dPipeSize = specs[i].pipeSize;
    }
    return CDmGx(segments, nodes);
}
