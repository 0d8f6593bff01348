#pragma once
// Attribute xdata of cable objects. Every attribute is its own registered
// application, stored on the entity as
//   (1001 name) (1002 "{") values ... (1002 "}")
// and a value is addressed by its group code and index: value n of code c is
// the n-th group (from 0) with code c in the application's list, the name and
// the braces included in the count. A missing real or integer reads as
// -999999999, a missing string as empty text.

#include "CString.h"

class AcDbObject;
class AcDbObjectId;
struct resbuf;

class CVemkEntXdata {
public:
    CVemkEntXdata(const CVemkEntXdata&) = default;
    CVemkEntXdata& operator=(const CVemkEntXdata&) = default;
    virtual ~CVemkEntXdata() = default;

    // A copy of the group (the caller releases it with acutRelRb), or null.
    static resbuf* Get(AcDbObject* object, const wchar_t* app, short code, int index);
    static bool Get(AcDbObject* object, const wchar_t* app, CString& value, int index);
    static bool Get(AcDbObject* object, const wchar_t* app, double& value, int index);
    // 16-bit integers (1070), sign-extended.
    static bool Get(AcDbObject* object, const wchar_t* app, int& value, int index);

    // Writes a copy of the value as the index-th group of its code, filling
    // the positions below it with the same value; registers the application
    // when it is new. 1 when written; 0 when the object is not open for write
    // or the drawing refuses the application or the data.
    static int Set(AcDbObject* object, const wchar_t* app, const resbuf* value, int index);
    static int Set(AcDbObject* object, const wchar_t* app, const wchar_t* text, int index);
    // Stored in 16 bits (1070), as stored drawings expect: 70000 reads back 4464.
    static int Set(AcDbObject* object, const wchar_t* app, int value, int index);
    static int Set(AcDbObject* object, const wchar_t* app, double value, int index);

    // Removes the xdata of every application whose name matches the wild-card
    // pattern without regard to case ("*" when empty); 0 when the object is
    // not open for write or the drawing refuses the change.
    static int DelAlL(AcDbObject* object, CString pattern);

    // Copies all xdata of one object onto another, replacing the applications
    // of the same names; 0 when an object cannot be opened or the target
    // refuses the data. The id forms open both objects for write.
    static int Copy(AcDbObject* from, AcDbObject* to);
    static int Copy(AcDbObject* from, AcDbObjectId to);
    static int Copy(AcDbObjectId from, AcDbObject* to);
    static int Copy(AcDbObjectId from, AcDbObjectId to);

private:
    CVemkEntXdata() = default;
};
