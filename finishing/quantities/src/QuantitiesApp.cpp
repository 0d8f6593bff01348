// VemkQuantities as a plug-in of the host: its one LISP function, "prostat".

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "DUDIR.h"
#include "QuantityStat.h"

namespace {

int prostat() {
    acedGetArgs();  // any arguments are ignored
    // One host undo afterwards takes the table back.
    QV::UndoM();
    quantities::QuantityStat();
    acedRetVoid();
    return RSRSLT;
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"prostat", &prostat},
};

class CVemkQuantitiesApp : public AcRxArxApp {
public:
    CVemkQuantitiesApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkQuantitiesApp)
