#pragma once
// Wells beside the road R1, which runs along the X axis from (0,0) (chainage
// 0) to (200,0), at the default output scale 500 (check marks 1.5 high), and
// the road's files written for one test. The methods are run as the menu
// runs them, answered from a script; the application profile (the height
// difference and cross slope) lives in the test's scratch folder.

#include "CableNetworkFixture.h"
#include "RoadFixture.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "HostServices.h"
#include "InputSource.h"
#include "RoadBgFile.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "Vemk.h"
#include "WellElevShared.h"

#include <string>
#include <vector>

class WellElevTest : public RoadTestOn<CableNetworkTest> {
protected:
    static constexpr double kNone = -999999999;
    // Every well of the drawing, by window.
    static inline const wchar_t* const kAllWells = L"W -1,-50 301,200";

    WellElevTest() {
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::answerDialogsFromEditor();
    }
    ~WellElevTest() override {
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
    }

    void SetUp() override {
        RoadTestOn<CableNetworkTest>::SetUp();
        road = addPiece(polyline({{0, 0}, {200, 0}}), L"R1", 0, true);
    }

    // A well at the point with the kind's elevation (kNone: without).
    AcDbObjectId wellAt(double x, double y, double design = kNone, double natural = kNone) {
        const AcDbObjectId id = addWell(AcGePoint3d(x, y, 0));
        if (design != kNone) WriteWellElev(kDesign, id, design);
        if (natural != kNone) WriteWellElev(kNatural, id, natural);
        return id;
    }
    static double elevationOf(AcDbObjectId well, WellElevKind kind = kDesign) {
        double elevation = 0;
        return ReadWellElev(kind, well, elevation) ? elevation : -1;
    }

    // Links a file with the text to R1 under the dictionary.
    CString link(const CString& dictName, const std::string& name, const std::wstring& text) {
        const CString path = files.write(name, text);
        EXPECT_TRUE(SetRoadBgFile(dictName, L"R1", path));
        return path;
    }

    // Runs the method on the script and answers what it printed; every line
    // is to be read.
    template <class Method>
    std::string run(std::vector<std::wstring> script, Method method) {
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript(std::move(script));
        method();
        EXPECT_FALSE(cadhost::editorInput().hasPending()) << output.text();
        return output.text();
    }

    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }

    // The check marks: texts and lines on "jcjc", in creation order.
    struct Marks {
        std::vector<std::wstring> texts;
        std::vector<AcGePoint3d> textPositions;
        std::vector<double> heights;
        std::vector<AcGePoint3d> lineStarts, lineEnds;
    };
    Marks marks() const {
        Marks found;
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (CString(entity->layer()) == L"jcjc") {
                if (auto* text = AcDbText::cast(entity)) {
                    found.texts.push_back(text->textString());
                    found.textPositions.push_back(text->position());
                    found.heights.push_back(text->height());
                } else if (auto* line = AcDbLine::cast(entity)) {
                    found.lineStarts.push_back(line->startPoint());
                    found.lineEnds.push_back(line->endPoint());
                }
            }
            entity->close();
        }
        delete it;
        return found;
    }

    AcDbObjectId road;
    ScratchFiles files;
};
