// The LISP evaluator of the command line: symbols and their values, the
// special forms (quote setq defun if cond and or not while repeat foreach
// progn), functions defined with defun, and the calls of plug-in and host
// functions. Variables and defun'd functions belong to the current document;
// AutoLISP-style dynamic scope: a function's parameters and locals shadow the
// global values while it runs.

#include <cmath>
#include <memory>
#include <new>

#include "AcEdLisp.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "NoCase.h"
#include "EditorState.h"
#include "GeMath.h"
#include "LispBuiltins.h"
#include "LispEval.h"
#include "TextEncoding.h"

namespace cadhost {

namespace {

// Evaluations nest at most this deep (nested expressions and recursive
// functions alike: a function calling itself takes about three levels), well
// inside the stack of the command line's threads, sanitizers included.
constexpr int kMaxEvalDepth = 2 * kLispMaxDepth;

// Errors are out of line: the messages' temporaries stay out of the frames
// that recursion stacks up.
[[gnu::noinline, gnu::cold]] int lispError(const std::wstring& message) {
    // Every error goes to the command line with the "; error: " prefix and yields RTERROR, so
    // callers can return the result directly.
    printText(L"\n; error: " + message);
    return RTERROR;
}

// Appends the printed value to the message, e.g. "bad function: " followed by the printed head.
[[gnu::noinline, gnu::cold]] int lispError(const wchar_t* message, const LispValue& value) {
    return lispError(message + printLisp(value));
}

// For example, tooDeep(L"calls", 10) gives "calls nested deeper than 10 levels".
[[gnu::noinline, gnu::cold]] int tooDeep(const wchar_t* what, int levels) {
    return lispError(std::wstring(what) + L" nested deeper than " + std::to_wstring(levels) + L" levels");
}

// The name is upper-cased between the two parts, so ("no function definition: ", "foo", "") gives
// "no function definition: FOO".
[[gnu::noinline, gnu::cold]] int functionError(const wchar_t* message, const std::wstring& name, const wchar_t* after) {
    return lispError(message + upperCase(name) + after);
}

// Variables and functions are keyed by upper-cased name, which makes every lookup
// case-insensitive.
std::wstring key(std::wstring_view name) { return upperCase(name); }

// Reads the current document's variables. An unbound PI gives pi, but a value stored under PI wins
// over it. Any other unbound name gives nil.
LispValue symbolValue(const std::wstring& name) {
    auto& variables = currentDocumentState().lispVariables;
    auto it = variables.find(key(name));
    if (it != variables.end()) return it->second;
    if (equalsNoCase(name, L"PI")) return LispValue::real(kPi);
    return LispValue::nil();
}

// Setting nil removes the entry instead of storing it, so unbound and nil mean the same and the
// table holds only non-nil values.
void setSymbol(const std::wstring& name, LispValue value) {
    auto& variables = currentDocumentState().lispVariables;
    if (value.isNil()) variables.erase(key(name));
    else variables[key(name)] = std::move(value);
}

bool isSymbol(const LispValue& value) { return value.kind() == LispValue::Kind::Symbol; }

// A single instance, from evaluator(), serves every evaluation. mDepth counts the nested eval
// calls across special forms and user functions.
class Evaluator {
public:
    int eval(const LispValue& expr, LispValue& value) {
        // The check comes before the increment, so at most kMaxEvalDepth evals are active at once;
        // this error return leaves mDepth untouched.
        if (mDepth >= kMaxEvalDepth) return tooDeep(L"calls", kMaxEvalDepth);
        ++mDepth;
        const int rc = evalForm(expr, value);
        // Runs on every normal return. An exception skips it, which is why evaluateExpression puts
        // the depth back through unwoundTo.
        --mDepth;
        // A value nested deeper than kLispMaxDepth is refused even though it was built, so no
        // deeper result ever leaves eval.
        if (rc == RTNORM && value.depth() > kLispMaxDepth) return tooDeep(L"a list", kLispMaxDepth);
        return rc;
    }

    using Items = LispItems;
    using SpecialForm = int (Evaluator::*)(const Items& form, LispValue& value);

    int evalForm(const LispValue& expr, LispValue& value) {
        using Kind = LispValue::Kind;
        // A symbol evaluates to its value (nil when unbound), and any other atom evaluates to
        // itself.
        if (isSymbol(expr)) {
            value = symbolValue(expr.text());
            return RTNORM;
        }
        if (expr.kind() != Kind::List) {
            value = expr;
            return RTNORM;
        }
        const Items form = expr.items();
        if (expr.isDotted()) return lispError(L"bad list: ", expr);
        // The head must be a symbol, so (1 2) and ((f) 2) are both "bad function" errors.
        if (!isSymbol(form.front())) return lispError(L"bad function: ", form.front());
        const std::wstring& name = form.front().text();
        // Special forms receive the form unevaluated. Other calls first have their arguments
        // evaluated left to right, stopping at the first failure.
        if (SpecialForm special = specialForm(name)) return (this->*special)(form, value);
        LispArgs args;
        for (std::size_t i = 1; i < form.size(); ++i) {
            LispValue arg;
            if (int rc = eval(form[i], arg); rc != RTNORM) return rc;
            args.push_back(std::move(arg));
        }
        return call(name, args, value);
    }

    // Lookup order: the document's defun'd functions first, then plug-in functions, then host
    // builtins. A defun therefore hides a plug-in or builtin of the same name.
    [[gnu::noinline]] int call(const std::wstring& name, const LispArgs& args, LispValue& value) {
        auto& functions = currentDocumentState().lispFunctions;
        if (auto it = functions.find(key(name)); it != functions.end()) {
            // Holding the shared_ptr keeps the definition alive while its body runs, even if the
            // body replaces the map entry for the same name.
            std::shared_ptr<const LispUserFunction> function = it->second;  // it may redefine itself
            return callUser(*function, args, value);
        }
        bool found = false;
        // found reports whether a plug-in function of that name exists, whatever rc says.
        const int rc = callPluginFunction(name, args, value, found);
        // One the host failed in (memory or a handle refused) has failed,
        // whatever it made of it: the expression ends, as at an error it threw.
        if (found && commandFailurePending()) return lispError(editorState().failure->reason());
        // A plug-in result other than RTNORM is reported as "function NAME failed".
        if (found) return rc == RTNORM ? RTNORM : functionError(L"function ", name, L" failed");
        if (LispBuiltin builtin = findLispBuiltin(name)) {
            std::wstring error;
            // A builtin reports through error, and that text becomes the printed message.
            if (!builtin(args, value, error)) return lispError(error);
            return RTNORM;
        }
        // Set only when no function of that name exists at all, not for the other errors above.
        editorState().lineNotTaken = true;
        return functionError(L"no function definition: ", name, L"");
    }

    // Binds the parameters and locals over the global values for the body and
    // puts those back afterwards, whatever happened.
    [[gnu::noinline]] int callUser(const LispUserFunction& function, const LispArgs& args, LispValue& value) {
        // The argument count must match exactly; parameters have no optional form.
        if (args.size() < function.params.size()) return lispError(L"too few arguments");
        if (args.size() > function.params.size()) return lispError(L"too many arguments");
        // GlobalValues' destructor restores the saved values, so an early error return or an
        // unwinding exception leaves the globals as they were.
        GlobalValues saved;
        // Every name is saved before any is set, so a name listed both as a parameter and as a
        // local still gets its original global back.
        for (const auto& name : function.params) saved.keep(name);
        for (const auto& name : function.locals) saved.keep(name);
        // Parameters bind by position. Locals start as nil, which setSymbol stores as an unbound
        // name.
        for (std::size_t i = 0; i < function.params.size(); ++i) setSymbol(function.params[i], args[i]);
        for (const auto& name : function.locals) setSymbol(name, LispValue::nil());
        // An empty body gives nil.
        value = LispValue::nil();
        int rc = RTNORM;
        for (const auto& expr : function.body)
            if ((rc = eval(expr, value)) != RTNORM) break;
        return rc;
    }

    // The global values of a function's parameters and locals, put back when
    // it returns, and when running out of memory unwinds it.
    class GlobalValues {
    public:
        GlobalValues() = default;
        GlobalValues(const GlobalValues&) = delete;
        GlobalValues& operator=(const GlobalValues&) = delete;
        // Restores in the reverse order of keep, so a name kept twice ends with its first saved
        // value.
        ~GlobalValues() {
            for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) setSymbol(it->first, std::move(it->second));
        }
        // Stores nil for an unbound name, and restoring that nil removes the binding again.
        void keep(const std::wstring& name) { mSaved.emplace_back(name, symbolValue(name)); }

    private:
        std::vector<std::pair<std::wstring, LispValue>> mSaved;
    };

    static SpecialForm specialForm(const std::wstring& name);

    // Evaluates form[from..] in turn; the value is the last one's (nil for none).
    [[gnu::noinline]] int sequence(const Items& form, std::size_t from, LispValue& value) {
        value = LispValue::nil();
        for (std::size_t i = from; i < form.size(); ++i)
            if (int rc = eval(form[i], value); rc != RTNORM) return rc;
        return RTNORM;
    }

    [[gnu::noinline]] int quote(const Items& form, LispValue& value) {
        // (quote x) takes exactly one argument and returns it unevaluated.
        if (form.size() != 2) return lispError(form.size() < 2 ? L"too few arguments" : L"too many arguments");
        value = form[1];
        return RTNORM;
    }

    [[gnu::noinline]] int setq(const Items& form, LispValue& value) {
        // An even form size means an odd number of arguments: (setq a) reports too few and (setq a
        // 1 b) too many. (setq) alone gives nil.
        if (form.size() % 2 == 0) return lispError(form.size() < 3 ? L"too few arguments" : L"too many arguments");
        value = LispValue::nil();
        for (std::size_t i = 1; i + 1 < form.size(); i += 2) {
            if (!isSymbol(form[i])) return lispError(L"bad argument type: symbolp: ", form[i]);
            // Pairs are assigned in order, so (setq a 1 b a) sets b to 1. The value is the last
            // value assigned.
            if (int rc = eval(form[i + 1], value); rc != RTNORM) return rc;
            // Each symbol is checked only when its pair is reached, so pairs before a failing one
            // have already been set.
            setSymbol(form[i].text(), value);
        }
        return RTNORM;
    }

    // (defun name (params / locals) body...): the value is the name.
    [[gnu::noinline]] int defun(const Items& form, LispValue& value) {
        // At least one body expression is needed, so (defun f ()) is too few arguments.
        if (form.size() < 4) return lispError(L"too few arguments");
        if (!isSymbol(form[1])) return lispError(L"bad argument type: symbolp: ", form[1]);
        if (!form[2].isList() || form[2].isDotted()) return lispError(L"bad argument list: ", form[2]);
        auto function = std::make_shared<LispUserFunction>();
        bool locals = false;
        for (const auto& item : form[2].items()) {
            if (!isSymbol(item)) return lispError(L"bad argument list: ", form[2]);
            // A single "/" separates parameters from locals, and a second one is an error. For
            // example, (a b / c) gives parameters a and b and the local c.
            if (item.text() == L"/") {
                if (locals) return lispError(L"bad argument list: ", form[2]);
                locals = true;
                continue;
            }
            (locals ? function->locals : function->params).push_back(item.text());
        }
        // The body is stored unevaluated, and redefining a name replaces its map entry.
        function->body.assign(form.begin() + 3, form.end());
        currentDocumentState().lispFunctions[key(form[1].text())] = std::move(function);
        value = form[1];
        return RTNORM;
    }

    // (if test then [else]) gives nil when the test is nil and there is no else.
    [[gnu::noinline]] int ifForm(const Items& form, LispValue& value) {
        if (form.size() < 3) return lispError(L"too few arguments");
        if (form.size() > 4) return lispError(L"too many arguments");
        LispValue test;
        if (int rc = eval(form[1], test); rc != RTNORM) return rc;
        if (!test.isNil()) return eval(form[2], value);
        if (form.size() == 4) return eval(form[3], value);
        value = LispValue::nil();
        return RTNORM;
    }

    // The first clause whose test holds: its last expression's value, or the test's.
    [[gnu::noinline]] int cond(const Items& form, LispValue& value) {
        // When no clause holds, the result is nil.
        value = LispValue::nil();
        for (std::size_t i = 1; i < form.size(); ++i) {
            const LispValue& clause = form[i];
            if (clause.kind() != LispValue::Kind::List || clause.isDotted())
                return lispError(L"bad argument type: consp: ", clause);
            if (int rc = eval(clause.items().front(), value); rc != RTNORM) return rc;
            // A clause with only a test returns the test's value, so (cond ((+ 1 2))) gives 3.
            if (!value.isNil()) return clause.items().size() == 1 ? RTNORM : sequence(clause.items(), 1, value);
        }
        return RTNORM;
    }

    // (and) with no arguments gives T. The first nil returns nil at once, without evaluating the
    // rest.
    [[gnu::noinline]] int andForm(const Items& form, LispValue& value) {
        for (std::size_t i = 1; i < form.size(); ++i) {
            if (int rc = eval(form[i], value); rc != RTNORM) return rc;
            if (value.isNil()) return RTNORM;
        }
        value = LispValue::t();
        return RTNORM;
    }

    // Any non-nil value becomes T rather than that value itself, so (or nil 5) gives T.
    [[gnu::noinline]] int orForm(const Items& form, LispValue& value) {
        for (std::size_t i = 1; i < form.size(); ++i) {
            if (int rc = eval(form[i], value); rc != RTNORM) return rc;
            if (!value.isNil()) {
                value = LispValue::t();
                return RTNORM;
            }
        }
        value = LispValue::nil();
        return RTNORM;
    }

    // The value is the last evaluation of the body, or nil when the test fails first.
    [[gnu::noinline]] int whileForm(const Items& form, LispValue& value) {
        if (form.size() < 2) return lispError(L"too few arguments");
        value = LispValue::nil();
        for (;;) {
            LispValue test;
            if (int rc = eval(form[1], test); rc != RTNORM) return rc;
            if (test.isNil()) return RTNORM;
            if (int rc = sequence(form, 2, value); rc != RTNORM) return rc;
            // Checked after each pass, so an endless loop can still be stopped.
            if (int rc = loopInterrupted(); rc != RTNORM) return rc;
        }
    }

    [[gnu::noinline]] int repeat(const Items& form, LispValue& value) {
        if (form.size() < 2) return lispError(L"too few arguments");
        LispValue count;
        if (int rc = eval(form[1], count); rc != RTNORM) return rc;
        // Only an integer count is accepted, and zero or a negative count runs nothing and gives
        // nil.
        if (count.kind() != LispValue::Kind::Int) return lispError(L"bad argument type: fixnump: ", count);
        value = LispValue::nil();
        for (std::int64_t i = 0; i < count.asInt(); ++i) {
            if (int rc = sequence(form, 2, value); rc != RTNORM) return rc;
            if (int rc = loopInterrupted(); rc != RTNORM) return rc;
        }
        return RTNORM;
    }

    // (foreach name list body...): the name is bound to each item in turn, then restored.
    [[gnu::noinline]] int foreach(const Items& form, LispValue& value) {
        if (form.size() < 3) return lispError(L"too few arguments");
        if (!isSymbol(form[1])) return lispError(L"bad argument type: symbolp: ", form[1]);
        LispValue list;
        if (int rc = eval(form[2], list); rc != RTNORM) return rc;
        if (!list.isList()) return lispError(L"bad argument type: listp: ", list);
        const std::wstring& name = form[1].text();
        // The outer value is saved before the loop and put back after it, even when the body
        // fails.
        LispValue saved = symbolValue(name);
        value = LispValue::nil();
        int rc = RTNORM;
        for (const auto& item : list.items()) {
            setSymbol(name, item);
            if ((rc = sequence(form, 3, value)) != RTNORM) break;
        }
        setSymbol(name, std::move(saved));
        return rc;
    }

    [[gnu::noinline]] int progn(const Items& form, LispValue& value) { return sequence(form, 1, value); }

    // A loop stops at a scripted Esc, as a user stops it, and when the input
    // its commands read has ended (it would never end otherwise).
    static int loopInterrupted() {
        InputSource& input = editorInput();
        // A pending break ends the loop with "Function cancelled".
        if (input.takeBreak()) return lispError(L"Function cancelled");
        if (input.ranOut() || input.failed()) return lispError(L"the input ended inside a loop");
        return RTNORM;
    }

    int depth() const { return mDepth; }
    // The depth an evaluation unwound by an exception had when it began.
    void unwoundTo(int depth) { mDepth = depth; }

    int mDepth = 0;
};

// Maps each special form's name to its member function. specialForm and hostLispFunctionNames both
// read this table.
const struct {
    const wchar_t* name;
    int (Evaluator::*form)(const LispItems& form, LispValue& value);
} kSpecialForms[] = {
    {L"quote", &Evaluator::quote},   {L"setq", &Evaluator::setq},       {L"defun", &Evaluator::defun},
    {L"if", &Evaluator::ifForm},     {L"cond", &Evaluator::cond},       {L"and", &Evaluator::andForm},
    {L"or", &Evaluator::orForm},     {L"while", &Evaluator::whileForm}, {L"repeat", &Evaluator::repeat},
    {L"foreach", &Evaluator::foreach}, {L"progn", &Evaluator::progn},
};

// A linear search that ignores case, so "IF" and "if" both match. Null means the name is not a
// special form.
Evaluator::SpecialForm Evaluator::specialForm(const std::wstring& name) {
    for (const auto& f : kSpecialForms)
        if (equalsNoCase(f.name, name)) return f.form;
    return nullptr;
}

// One evaluator for the whole program, so the depth keeps counting across nested
// evaluateExpression calls.
Evaluator& evaluator() {
    static Evaluator instance;
    return instance;
}
}  // namespace

int evaluateExpression(const LispValue& expr, LispValue& value) {
    Evaluator& lisp = evaluator();
    // The depth on entry is kept so that an exception puts mDepth back to it. A nested call resets
    // only its own levels.
    const int depth = lisp.depth();
    try {
        return lisp.eval(expr, value);
    } catch (const std::bad_alloc&) {
        lisp.unwoundTo(depth);
        return lispError(L"out of memory");
    } catch (const std::exception& e) {
        // A plug-in's function that failed: the line it is in fails too.
        lisp.unwoundTo(depth);
        // The exception text is read as UTF-8 and converted to a wide string.
        return lispError(utf8ToWide(e.what()));
    }
}

// A LISP command FOO exists when a function C:FOO is defined in the current document, whatever the
// case of the name.
bool isLispCommand(std::wstring_view name) {
    return currentDocumentState().lispFunctions.count(key(L"C:" + std::wstring(name))) > 0;
}

// Runs C:name with no arguments. done sees the value only on success, and the scope is ended with
// that outcome.
int runLispCommand(std::wstring_view name, const std::function<void(const LispValue&)>& done) {
    LispValue value;
    LispCommandScope scope;
    // Built as a one-item call, the command goes through the usual evaluator and its argument
    // check, so a C: function with parameters fails with too few arguments.
    const int rc = evaluateExpression(LispValue::list({LispValue::symbol(L"C:" + std::wstring(name))}), value);
    if (rc == RTNORM && done) done(value);
    scope.end(rc == RTNORM);
    return rc;
}

namespace {
// Reads the expression at pos, evaluates it and hands its value on. Memory
// may run out at any of the three (a long line read, a value printed): the
// error is said once what they held is given back.
int readEvaluateHandOn(std::wstring_view text, std::size_t& pos, const std::function<void(const LispValue&)>& each) {
    try {
        std::wstring error;
        // readLisp moves pos past the expression. A null result means the text could not be read,
        // and error then holds the reason.
        auto expr = readLisp(text, pos, error);
        if (!expr) {
            editorState().lineNotTaken = true;
            // The reader's message is kept on the editor state as well as printed.
            editorState().lineUnreadable = error;
            return lispError(error);
        }
        LispValue value;
        // The scope covers both the evaluation and the callback, and end is told whether the
        // evaluation succeeded.
        LispCommandScope scope;
        const int rc = evaluateExpression(*expr, value);
        if (rc == RTNORM && each) each(value);
        scope.end(rc == RTNORM);
        return rc;
    } catch (const std::bad_alloc&) {
        // Moving pos to the end stops evaluateLispText from reading the rest of the text.
        pos = text.size();
        return lispError(L"out of memory");
    }
}
}  // namespace

// Reads and evaluates expressions one after another until only blanks remain or one fails. For
// example, with "(setq a 1) (bad", a is set and then reading the second expression fails.
int evaluateLispText(std::wstring_view text, const std::function<void(const LispValue&)>& each) {
    std::size_t pos = 0;
    int rc = RTNORM;
    while (rc == RTNORM && !trimBlanks(text.substr(pos)).empty()) rc = readEvaluateHandOn(text, pos, each);
    return rc;
}

int evaluateLisp(std::wstring_view text, LispValue& value) {
    // value receives each expression's value and so ends with the last one's. After an error it
    // keeps the last successful value, or stays as it was.
    return evaluateLispText(text, [&](const LispValue& each) { value = each; });
}

namespace lisp {

// Always returns false, so a builtin can set the message and return in one step.
bool fail(std::wstring& error, std::wstring message) {
    error = std::move(message);
    return false;
}

// Produces "bad argument type: ", the predicate name, ": " and the printed value.
bool badType(std::wstring& error, const wchar_t* predicate, const LispValue& value) {
    return fail(error, L"bad argument type: " + std::wstring(predicate) + L": " + printLisp(value));
}

// Both bounds are inclusive, so (0, 4) accepts anywhere from 0 to 4 arguments.
bool argCount(const LispArgs& args, std::size_t min, std::size_t max, std::wstring& error) {
    if (args.size() < min) return fail(error, L"too few arguments");
    if (args.size() > max) return fail(error, L"too many arguments");
    return true;
}

// Integers are accepted and converted through asReal.
bool number(const LispValue& value, double& out, std::wstring& error) {
    if (!value.isNumber()) return badType(error, L"numberp", value);
    out = value.asReal();
    return true;
}

// Reals are refused even when whole, so 2.0 is not a fixnum.
bool integer(const LispValue& value, std::int64_t& out, std::wstring& error) {
    if (value.kind() != LispValue::Kind::Int) return badType(error, L"fixnump", value);
    out = value.asInt();
    return true;
}

bool text(const LispValue& value, std::wstring& out, std::wstring& error) {
    if (value.kind() != LispValue::Kind::String) return badType(error, L"stringp", value);
    out = value.text();
    return true;
}

// Accepts proper lists of two or three numbers. (1 2) gives Z 0 with is3d false.
bool point(const LispValue& value, AcGePoint3d& out, bool& is3d, std::wstring& error) {
    const auto& items = value.items();
    bool ok = value.kind() == LispValue::Kind::List && !value.isDotted() && (items.size() == 2 || items.size() == 3);
    // Every coordinate must be numeric, and integer coordinates are converted to reals.
    for (const auto& item : items) ok = ok && item.isNumber();
    if (!ok) return badType(error, L"2D/3D point", value);
    is3d = items.size() == 3;
    out = AcGePoint3d(items[0].asReal(), items[1].asReal(), is3d ? items[2].asReal() : 0.0);
    return true;
}

// The reverse of point(): a 2D value drops Z.
LispValue pointValue(const AcGePoint3d& p, bool is3d) {
    return is3d ? LispValue::point(p.x, p.y, p.z) : LispValue::point(p.x, p.y);
}

LispValue wrappedInteger(std::int64_t value) {
    // Keeps the low 32 bits and reads them as signed: 4294967301 (2^32 + 5) gives 5, and
    // 2147483648 gives -2147483648.
    return LispValue::integer(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace lisp

// Searches the builtin tables in a fixed order (math, list, text, drawing, command), and the first
// name that matches without regard to case wins.
LispBuiltin findLispBuiltin(std::wstring_view name) {
    for (auto table : {lispMathFunctions, lispListFunctions, lispTextFunctions, lispDrawingFunctions,
                       lispCommandFunctions})
        for (const auto& entry : table())
            if (equalsNoCase(entry.name, name)) return entry.run;
    return nullptr;
}

// Lists the special forms first, then every builtin table in the same order as findLispBuiltin.
// Plug-in and defun'd names are not included.
std::vector<std::wstring> hostLispFunctionNames() {
    std::vector<std::wstring> names;
    for (const auto& form : kSpecialForms) names.emplace_back(form.name);
    for (auto table : {lispMathFunctions, lispListFunctions, lispTextFunctions, lispDrawingFunctions,
                       lispCommandFunctions})
        for (const auto& entry : table()) names.emplace_back(entry.name);
    return names;
}

}  // namespace cadhost
