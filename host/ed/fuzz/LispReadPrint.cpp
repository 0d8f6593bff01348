// Any text as LISP typed at the command line, read one expression after
// another: each is refused with a message, or read and printed; the printed
// form reads back as one expression that prints the same.

#include "FuzzTarget.h"

#include "LispValue.h"
#include "TextEncoding.h"

#include <string>

namespace {

std::string shown(const std::wstring& text) { return cadhost::wideToUtf8(text); }

}  // namespace

VEMK_FUZZ_TARGET(LispReadPrint, input) {
    const std::wstring text = cadhost::utf8ToWide(input);
    std::size_t pos = 0;
    while (pos < text.size() && text.find_first_not_of(L" \t\r\n\f\v", pos) != std::wstring::npos) {
        const std::size_t before = pos;
        std::wstring error;
        const auto value = cadhost::readLisp(text, pos, error);
        if (!value) {
            vemkfuzz::require(!error.empty(), "an expression refused without a message");
            // As the command line, which drops what it could not read.
            if (pos <= before) return;
            continue;
        }
        vemkfuzz::require(pos > before, "an expression read from no text");
        const std::wstring printed = cadhost::printLisp(*value);

        std::size_t at = 0;
        std::wstring again;
        const auto back = cadhost::readLisp(printed, at, again);
        vemkfuzz::require(back.has_value(), "the printed form " + shown(printed) + " does not read: " + shown(again));
        vemkfuzz::require(printed.find_first_not_of(L" ", at) == std::wstring::npos,
                          "the printed form " + shown(printed) + " is more than one expression");
        vemkfuzz::require(cadhost::printLisp(*back) == printed,
                          "the printed form " + shown(printed) + " reads back as " + shown(cadhost::printLisp(*back)));
    }
}
