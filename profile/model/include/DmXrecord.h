#pragma once
// What a drawn profile keeps in the drawing: records (xrecords) in the
// extension dictionary of a carrier object, the ruler outline of the
// profile, on which the whole stored profile rests; and the link of every
// profile entity to that ruler, the xdata "VemkDm_BiaoChi" holding the
// ruler's handle as text.
//
// Chains passed in stay the caller's; chains returned are copies the caller
// releases with acutRelRb.

#include "AcDbObjectId.h"

class AcDbObject;
struct resbuf;

// Sets the data of record key of the owner (open for write when it has no
// extension dictionary yet), making the dictionary and the record when
// missing; an existing record's data is replaced. 1 when written; 0 when
// the chain, the owner or the key is missing or a step fails.
int WriteXrecord(const resbuf* chain, AcDbObject* owner, const wchar_t* key);
// A copy of record key's data; null when the owner has no such record.
resbuf* ReadXrecord(AcDbObject* owner, const wchar_t* key);
// The same after opening the owner for write; 0 or null when it does not
// open.
int WriteXrecordById(const resbuf* chain, const AcDbObjectId& owner, const wchar_t* key);
resbuf* ReadXrecordById(const AcDbObjectId& owner, const wchar_t* key);

// A binary chunk (group 310) holding a copy of the bytes.
resbuf* NewBinaryChunk(const char* bytes, short length);

// Links the entity to the ruler: the ruler's handle text as the one string
// of "VemkDm_BiaoChi" on the entity. Nothing for a null ruler id; false when
// nothing was written.
bool WriteBiaoChiXdata(const AcDbObjectId& ruler, const AcDbObjectId& entity);
// The ruler the entity is linked to, in the entity's drawing; the null id
// when it has no link or the handle names nothing there.
AcDbObjectId ReadBiaoChiXdata(const AcDbObjectId& entity);
