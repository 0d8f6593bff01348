#pragma once
// LISP functions of plug-ins. A plug-in defines its functions per document
// (on the load-drawing message) with the code it dispatches on; when a call
// is typed, the host sends the plug-in the invoke message (or calls the
// function registered with acedRegFunc), during which acedGetFunCode and
// acedGetArgs tell what was called with what, and one acedRet* call sets the
// value. A function that sets no value returns nil; acedRetVoid returns no
// value at all (nothing is printed).

#include "AdsResBuf.h"

// What a function's handler (and the invoke message) answers: a result was
// set, or the call failed.
#ifndef RSRSLT
#define RSRSLT 1
#define RSERR 3
#endif

// Defines (or redefines) a function of the current document for the plug-in
// being messaged; the code is the plug-in's own (its table position).
int acedDefun(const ACHAR* name, int funcNumber);
int acedUndef(const ACHAR* name, int funcNumber);
// Calls fhdl directly instead of sending the invoke message.
int acedRegFunc(int (*fhdl)(), int fcode);

int acedGetFunCode();
// The arguments of the call being served (the host keeps the chain: do not release it).
resbuf* acedGetArgs();

int acedRetReal(ads_real value);
int acedRetInt(int value);
int acedRetStr(const ACHAR* text);
int acedRetPoint(const ads_point point);
int acedRetName(const ads_name name, int type);
// A list from a chain (RTLB/RTLE nest, RTDOTE makes a dotted pair); RTERROR
// for an unbalanced chain.
int acedRetList(const resbuf* list);
int acedRetVal(const resbuf* value);
int acedRetNil();
int acedRetT();
int acedRetVoid();
