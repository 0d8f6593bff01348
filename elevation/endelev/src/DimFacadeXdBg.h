#pragma once
// The end-elevation labels' facade: go runs the interactive command
// "dim_xdbg", Redraw rebuilds labels from their records when the label
// service asks (kinds "xdbg_st" and "xdbg_ed").

#include "DimUpdateServ.h"
#include "DimXdBgContext.h"

struct resbuf;

class CDimFacadeXdBg : public CDimFacade {
public:
    // The command: the label style, then duct banks picked one at a time or
    // as a group until the user leaves; 0.
    int go(const StuUDMessage* message) override;
    // Each duct bank of the message whose label of the message's kind shows
    // an elevation no longer its own (or every one, with the force flag)
    // gets it drawn again; 0 for a null message, else 1.
    int Redraw(const StuUDMessage* message) override;
    // Texts and lines on the labels' layer.
    bool IsLabelEntity(const AcDbEntity* entity) const override;

    stuContext& context() { return stuContext_; }

private:
    int AskLabelStyle();
    void SelectStakeLine(CVemkStake& stake);
    // 0: a duct bank (or a group) to label; 1: a failed pick or group
    // selection; 3: Esc, Enter or an error.
    int SelectLabelTarget();
    // 0 with the filter chain of the duct banks asked for (the caller
    // releases it), 1 on Esc.
    int AskGroupPipeType(resbuf*& filter);
    int SelectGroupPipes(const resbuf* filter, AcDbObjectIdArray& ids, const ACHAR* prompt);
    void DrawLabels();
    // The rest of a group, each placed like the label the user placed.
    void DrawGroupRest();

    stuContext stuContext_;
};
