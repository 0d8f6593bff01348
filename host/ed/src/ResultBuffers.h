#pragma once
// Result buffers the editor builds, and LISP values to and from them.

#include "AdsResBuf.h"
#include "LispValue.h"

namespace cadhost {

// A value as the arguments of a plug-in's function see it (a list of two or
// three numbers is a point). Appends to the chain ending at tail.
void appendLispArg(const LispValue& value, resbuf**& tail);
// A chain as a LISP value: RTLB/RTLE nest. A chain of one value is that value
// unless asList (then the chain's values are the items of the list, as
// acedRetList returns them). False for an unbalanced chain.
bool lispValueOf(const resbuf* chain, bool asList, LispValue& value);
LispValue entityNameValue(const long name[2]);
}  // namespace cadhost
