#include "DUDIR.h"

#include "AcEdSysVars.h"
#include "AdsResBuf.h"

namespace QV {

bool GetCADVar(const ACHAR* name, double& value) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return false;
    switch (rb.restype) {
    case RTREAL:
    case RTANG: value = rb.resval.rreal; return true;
    case RTSHORT: value = rb.resval.rint; return true;
    case RTLONG: value = rb.resval.rlong; return true;
    case RTSTR: acutDelString(rb.resval.rstring); return false;
    default: return false;
    }
}

bool GetCADVar(const ACHAR* name, AcGePoint3d& value) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return false;
    if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return false;
    value.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0);
    return true;
}

CString GetCADStrVar(const ACHAR* name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return CString();
    CString value(rb.resval.rstring);
    acutDelString(rb.resval.rstring);
    return value;
}

bool SetCADVar(const ACHAR* name, const ACHAR* value) {
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<ACHAR*>(value);
    return value && acedSetVar(name, &rb) == RTNORM;
}

bool SetCADVar(const ACHAR* name, int value) {
    resbuf rb{};
    rb.restype = RTLONG;
    rb.resval.rlong = value;
    return acedSetVar(name, &rb) == RTNORM;
}

bool SetCADVar(const ACHAR* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return acedSetVar(name, &rb) == RTNORM;
}

}  // namespace QV
