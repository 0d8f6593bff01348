/*
 * DxfOutFiler only writes: it answers every read, rewind or push-back with eNotApplicable and
 * reports itself at its end. DxfInFiler only reads, over one record from the position where it was
 * made, and stops at extended data or at the end of input. Each filer keeps its own status, set by
 * setError and cleared by resetFilerStatus.
 */
#pragma once
// The filers custom classes write and read their own groups through.

#include "DxfGroupCodes.h"
#include "DxfLoad.h"
#include "DxfOut.h"

#include "AcDbFiler.h"

namespace cadhost {

class DxfOutFiler : public AcDbDxfFiler {
public:
    explicit DxfOutFiler(DxfOut& out) : out_(out) {}

    Acad::ErrorStatus filerStatus() const override { return status_; }
    void setError(Acad::ErrorStatus es, const ACHAR*) override { status_ = es; }
    void resetFilerStatus() override { status_ = Acad::eOk; }
    AcDbDatabase* database() const override { return out_.database(); }
    Acad::ErrorStatus readResBuf(resbuf*) override { return Acad::eNotApplicable; }
    Acad::ErrorStatus writeResBuf(const resbuf& rb) override;
    Acad::ErrorStatus rewindFiler() override { return Acad::eNotApplicable; }
    Acad::ErrorStatus pushBackItem() override { return Acad::eNotApplicable; }
    // Always true, so a caller that checks it before reading never reads from the out filer.
    bool atEOF() override { return true; }

private:
    DxfOut& out_;
    Acad::ErrorStatus status_ = Acad::eOk;
};

// Hands out the groups of one record from a position up to its extended data.
class DxfInFiler : public AcDbDxfFiler {
public:
    // start_ and last_ both begin at the reader's current position, so a rewind or a push-back
    // before any read stays where the filer began.
    explicit DxfInFiler(DxfIn& in) : in_(in), start_(in.index()), last_(in.index()) {}
    ~DxfInFiler() override;

    Acad::ErrorStatus filerStatus() const override { return status_; }
    void setError(Acad::ErrorStatus es, const ACHAR* message) override;
    void resetFilerStatus() override { status_ = Acad::eOk; }
    AcDbDatabase* database() const override { return in_.load().database(); }
    Acad::ErrorStatus readResBuf(resbuf* rb) override;
    Acad::ErrorStatus writeResBuf(const resbuf&) override { return Acad::eNotApplicable; }
    Acad::ErrorStatus rewindFiler() override;
    Acad::ErrorStatus pushBackItem() override;
    bool atEOF() override { return in_.atEnd() || in_.code() == kDxfXDataStart; }

private:
    DxfIn& in_;
    size_t start_;
    // The position of the group read last, which pushBackItem returns to, so at most one group can
    // be stepped back.
    size_t last_;
    resbuf* current_ = nullptr;  // the values handed out last
    Acad::ErrorStatus status_ = Acad::eOk;
};

}  // namespace cadhost
