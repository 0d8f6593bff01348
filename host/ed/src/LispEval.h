#pragma once
// The evaluator's parts that the command line, the plug-in function tables
// and the command function share.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LispValue.h"

namespace cadhost {

// A function defined with defun: its parameters, its locals (after "/") and its body.
struct LispUserFunction {
    std::vector<std::wstring> params;
    std::vector<std::wstring> locals;
    std::vector<LispValue> body;
};

// Evaluates one expression: RTNORM with the value, RTERROR with the message printed.
int evaluateExpression(const LispValue& expr, LispValue& value);
// Reads and evaluates the expressions of the text in turn, handing each
// value to `each`; stops at the first error (RTERROR, message printed).
int evaluateLispText(std::wstring_view text, const std::function<void(const LispValue&)>& each);

// A command defined in LISP as (defun C:NAME () ...) for the current document.
bool isLispCommand(std::wstring_view name);
// Runs it; `done` receives its value.
int runLispCommand(std::wstring_view name, const std::function<void(const LispValue&)>& done);

// Calls the plug-in function of that name defined for the current document:
// found false when there is none; RTNORM with the value, or RTERROR when the
// plug-in reported a failure.
int callPluginFunction(const std::wstring& name, const std::vector<LispValue>& args, LispValue& value, bool& found);

// The commands that (command ...) calls of one expression run. A command the
// answers leave waiting stays open while the expression goes on, so that a
// later (command ...) of the same expression answers it; when the expression
// ends, end() lets it read the following input (ok) or cancels it (after an
// error). Scopes nest: a command defined in LISP that runs commands has its own.
class LispCommandScope {
public:
    LispCommandScope();
    ~LispCommandScope();
    LispCommandScope(const LispCommandScope&) = delete;
    LispCommandScope& operator=(const LispCommandScope&) = delete;
    void end(bool ok);

private:
    LispCommandScope* mOuter;
};

}  // namespace cadhost
