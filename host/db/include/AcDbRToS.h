#pragma once
// A real number as the host writes it in a unit mode.

#include <string>

// Mode 2 (decimal): the value with prec decimals, prec held to 0-8 as the
// host holds LUPREC; a value that rounds to zero never shows a minus sign.
// Trailing zeros stay: the caller asked for that many decimals. RTNORM with
// the text; RTERROR, text untouched, for another mode or a value that is no
// finite number.
int acdbRToS(double value, int unit, int prec, std::wstring& text);
