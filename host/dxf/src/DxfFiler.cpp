/*
 * Connects custom classes' group reading and writing to the host's DXF streams. Each written
 * buffer goes out alone, and each read hands out a copy of a buffer that the in filer owns until
 * its next read or its destruction.
 */
#include "DxfFiler.h"

#include "DxfCommon.h"

#include "AdsResBuf.h"
#include "TextEncoding.h"

namespace cadhost {

Acad::ErrorStatus DxfOutFiler::writeResBuf(const resbuf& rb) {
    // The copy is cut from any chain, so only this group is written and not the buffers linked
    // after it.
    resbuf single = rb;
    single.rbnext = nullptr;
    writeDxfChain(&single, out_);
    return status_;
}

DxfInFiler::~DxfInFiler() { acutRelRb(current_); }

void DxfInFiler::setError(Acad::ErrorStatus es, const ACHAR* message) {
    status_ = es;
    const long line = in_.atEnd() ? in_.record().line(in_.record().size() - 1) : in_.line();
    in_.load().fail(line, message ? wideToUtf8(message) : std::string("the object's groups could not be read"));
}

Acad::ErrorStatus DxfInFiler::readResBuf(resbuf* rb) {
    if (atEOF()) return Acad::eEndOfFile;
    last_ = in_.index();
    acutRelRb(current_);
    current_ = readDxfGroup(in_);
    in_.advance();
    // A group that yields no buffer is skipped by reading the next one in its place.
    if (!current_) return readResBuf(rb);
    *rb = *current_;
    rb->rbnext = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus DxfInFiler::rewindFiler() {
    in_.seek(start_);
    return Acad::eOk;
}

Acad::ErrorStatus DxfInFiler::pushBackItem() {
    in_.seek(last_);
    return Acad::eOk;
}

}  // namespace cadhost
