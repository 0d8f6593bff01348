// LISP functions of plug-ins: the per-document tables, the calls and their values.

#include "AcEdLisp.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "EditorState.h"
#include "LispBuiltins.h"
#include "NoCase.h"
#include "ResultBuffers.h"

namespace cadhost {

namespace {
LispFunction* findFunction(std::wstring_view name) {
    for (auto& f : currentDocumentState().functions)
        if (equalsNoCase(f.name, name)) return &f;
    return nullptr;
}

LispCall* currentCall() {
    auto& calls = editorState().calls;
    return calls.empty() ? nullptr : &calls.back();
}

int setResult(LispValue value) {
    LispCall* call = currentCall();
    if (!call) return RTERROR;
    call->result = std::move(value);
    return RTNORM;
}

int callFunction(const LispFunction& function, const std::vector<LispValue>& args, LispValue& value) {
    EditorState& state = editorState();
    resbuf* chain = nullptr;
    resbuf** tail = &chain;
    for (const auto& arg : args) appendLispArg(arg, tail);
    state.calls.push_back({function.code, chain, LispValue::nil()});
    int rc = RTERROR;
    auto direct = state.directFunctions.find({function.app, function.code});
    if (direct != state.directFunctions.end()) {
        rc = direct->second();
    } else if (state.invoker) {
        rc = state.invoker(function.app);
    }
    value = std::move(state.calls.back().result);
    acutRelRb(state.calls.back().args);
    state.calls.pop_back();
    return rc;
}

int lispError(const std::wstring& message) {
    printText(L"\n; error: " + message);
    return RTERROR;
}

int evaluate(const LispValue& expr, LispValue& value);

int evaluateArgs(const std::vector<LispValue>& items, std::vector<LispValue>& args) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        LispValue arg;
        if (int rc = evaluate(items[i], arg); rc != RTNORM) return rc;
        args.push_back(std::move(arg));
    }
    return RTNORM;
}

int evaluate(const LispValue& expr, LispValue& value) {
    using Kind = LispValue::Kind;
    if (expr.kind() == Kind::Symbol) {
        value = LispValue::nil();  // no variables: every symbol is unbound
        return RTNORM;
    }
    if (expr.kind() != Kind::List) {
        value = expr;
        return RTNORM;
    }
    const auto& items = expr.items();
    if (items.front().kind() != Kind::Symbol) return lispError(L"bad function: " + printLisp(items.front()));
    const std::wstring& name = items.front().text();
    if (equalsNoCase(name, L"quote")) {
        if (items.size() != 2) return lispError(L"bad argument count");
        value = items[1];
        return RTNORM;
    }
    std::vector<LispValue> args;
    if (int rc = evaluateArgs(items, args); rc != RTNORM) return rc;
    if (LispFunction* function = findFunction(name)) {
        LispFunction copy = *function;  // the call may redefine or undefine it
        int rc = callFunction(copy, args, value);
        if (rc == RSERR || rc == RTERROR) return lispError(L"function " + upperCase(copy.name) + L" failed");
        return RTNORM;
    }
    if (auto builtin = findLispBuiltin(name)) {
        std::wstring error;
        if (!builtin(args, value, error)) return lispError(error);
        return RTNORM;
    }
    editorState().lineNotTaken = true;
    return lispError(L"no function definition: " + upperCase(name));
}
}  // namespace

int evaluateLisp(std::wstring_view text, LispValue& value) {
    std::size_t pos = 0;
    std::wstring error;
    auto expr = readLisp(text, pos, error);
    if (!expr) {
        editorState().lineNotTaken = true;
        return lispError(error);
    }
    if (!trimBlanks(text.substr(pos)).empty()) return lispError(L"extra characters after the expression");
    return evaluate(*expr, value);
}

void setMessagedApp(const void* app) { editorState().messagedApp = app; }
const void* messagedApp() { return editorState().messagedApp; }
void setLispInvoker(LispInvoker invoker) { editorState().invoker = invoker; }

void forgetApp(const void* app) {
    EditorState& state = editorState();
    for (auto& [db, doc] : state.documents)
        std::erase_if(doc.functions, [&](const LispFunction& f) { return f.app == app; });
    std::erase_if(state.directFunctions, [&](const auto& entry) { return entry.first.first == app; });
}

}  // namespace cadhost

using namespace cadhost;

int acedDefun(const ACHAR* name, int funcNumber) {
    if (!name || !*name) return RTERROR;
    const void* app = editorState().messagedApp;
    auto& functions = currentDocumentState().functions;
    std::erase_if(functions, [&](const LispFunction& f) { return equalsNoCase(f.name, name); });
    functions.push_back({name, funcNumber, app});
    return RTNORM;
}

int acedUndef(const ACHAR* name, int funcNumber) {
    if (!name) return RTERROR;
    auto& functions = currentDocumentState().functions;
    return std::erase_if(functions,
                         [&](const LispFunction& f) { return equalsNoCase(f.name, name) && f.code == funcNumber; })
               ? RTNORM
               : RTERROR;
}

int acedRegFunc(int (*fhdl)(), int fcode) {
    EditorState& state = editorState();
    if (fhdl) {
        state.directFunctions[{state.messagedApp, fcode}] = fhdl;
    } else {
        state.directFunctions.erase({state.messagedApp, fcode});
    }
    return RTNORM;
}

int acedGetFunCode() {
    LispCall* call = currentCall();
    return call ? call->code : RTERROR;
}

resbuf* acedGetArgs() {
    LispCall* call = currentCall();
    return call ? call->args : nullptr;
}

int acedRetReal(ads_real value) { return setResult(LispValue::real(value)); }
int acedRetInt(int value) { return setResult(LispValue::integer(value)); }
int acedRetStr(const ACHAR* text) { return setResult(LispValue::string(text ? text : L"")); }
int acedRetPoint(const ads_point point) {
    if (!point) return RTERROR;
    return setResult(LispValue::point(point[X], point[Y], point[Z]));
}
int acedRetName(const ads_name name, int type) {
    if (!name || (type != RTENAME && type != RTPICKS)) return RTERROR;
    return setResult(entityNameValue(name));
}
int acedRetNil() { return setResult(LispValue::nil()); }
int acedRetT() { return setResult(LispValue::t()); }
int acedRetVoid() { return setResult(LispValue::noValue()); }

int acedRetList(const resbuf* list) {
    LispValue value;
    if (!lispValueOf(list, true, value)) return RTERROR;
    return setResult(std::move(value));
}

int acedRetVal(const resbuf* value) {
    if (!value) return RTERROR;
    resbuf single = *value;
    single.rbnext = nullptr;
    LispValue result;
    if (!lispValueOf(&single, false, result)) return RTERROR;
    return setResult(std::move(result));
}
