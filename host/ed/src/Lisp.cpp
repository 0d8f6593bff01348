// LISP functions of plug-ins: the per-document tables, the calls and their values.

#include "AcEdLisp.h"
#include "EdText.h"
#include "EditorState.h"
#include "LispEval.h"
#include "NoCase.h"
#include "ResultBuffers.h"

namespace cadhost {

namespace {
LispFunction* findFunction(std::wstring_view name) {
    // Searches the current document's table, ignoring case. The pointer returned is into the
    // vector, so any change to the table can invalidate it.
    for (auto& f : currentDocumentState().functions)
        if (equalsNoCase(f.name, name)) return &f;
    return nullptr;
}

LispCall* currentCall() {
    auto& calls = editorState().calls;
    // The innermost call being served is the last one pushed. Outside any call it is null, and
    // then the acedRet* functions return RTERROR.
    return calls.empty() ? nullptr : &calls.back();
}

int setResult(LispValue value) {
    LispCall* call = currentCall();
    if (!call) return RTERROR;
    call->result = std::move(value);
    return RTNORM;
}

// The call being served, for as long as it is: its arguments are released
// however it ends.
class ServedCall {
public:
    // Pushes the call with its code, no arguments and a nil result. A call nested inside another
    // sits above it, so acedGetArgs and acedGetFunCode see the innermost.
    explicit ServedCall(int code) {
        editorState().calls.push_back({code, nullptr, LispValue::nil()});
    }
    // Releases the argument list that callFunction built, then pops the call. This runs on return
    // and on a thrown exception alike.
    ~ServedCall() {
        auto& calls = editorState().calls;
        acutRelRb(calls.back().args);
        calls.pop_back();
    }
    ServedCall(const ServedCall&) = delete;
    ServedCall& operator=(const ServedCall&) = delete;
    LispCall& call() { return editorState().calls.back(); }
};

int callFunction(const LispFunction& function, const std::vector<LispValue>& args, LispValue& value) {
    EditorState& state = editorState();
    ServedCall served(function.code);
    resbuf** tail = &served.call().args;
    // Each argument is appended at tail, building the resbuf chain that acedGetArgs hands out.
    for (const auto& arg : args) appendLispArg(arg, tail);
    int rc = RTERROR;
    const OutermostCommand named(upperCase(function.name));
    // What the plug-in throws is its command failing, as a command's is.
    try {
        // A handler registered through acedRegFunc for this app and code is called directly.
        // Otherwise the invoker is asked with the app. With neither, rc stays RTERROR.
        auto direct = state.directFunctions.find({function.app, function.code});
        if (direct != state.directFunctions.end()) {
            rc = direct->second();
        } else if (state.invoker) {
            rc = state.invoker(function.app);
        }
    } catch (const std::exception& e) {
        noteCommandFailure(upperCase(function.name), e);
        throw;
    }
    // The result is moved out before ServedCall pops the call.
    value = std::move(served.call().result);
    return rc;
}
}  // namespace

int callPluginFunction(const std::wstring& name, const std::vector<LispValue>& args, LispValue& value, bool& found) {
    LispFunction* function = findFunction(name);
    // found reports whether the name exists, separately from the call's result. RSERR and RTERROR
    // map to RTERROR, and every other code maps to RTNORM.
    found = function != nullptr;
    if (!found) return RTERROR;
    LispFunction copy = *function;  // the call may redefine or undefine it
    const int rc = callFunction(copy, args, value);
    return rc == RSERR || rc == RTERROR ? RTERROR : RTNORM;
}

std::vector<DefinedLispFunction> definedLispFunctions() {
    std::vector<DefinedLispFunction> out;
    // Each function is listed with the app that defined it.
    for (const auto& f : currentDocumentState().functions) out.push_back({f.name, f.app});
    return out;
}

void setMessagedApp(const void* app) { editorState().messagedApp = app; }
const void* messagedApp() { return editorState().messagedApp; }
void setLispInvoker(LispInvoker invoker) { editorState().invoker = invoker; }

void forgetApp(const void* app) {
    // Drops the app's functions from every document's table, and its direct handlers too.
    EditorState& state = editorState();
    for (auto& [db, doc] : state.documents)
        std::erase_if(doc.functions, [&](const LispFunction& f) { return f.app == app; });
    std::erase_if(state.directFunctions, [&](const auto& entry) { return entry.first.first == app; });
}

}  // namespace cadhost

using namespace cadhost;

// The function is recorded under the app being messaged. A definition with the same name, ignoring
// case, is replaced whatever its code or app.
int acedDefun(const ACHAR* name, int funcNumber) {
    if (!name || !*name) return RTERROR;
    const void* app = editorState().messagedApp;
    auto& functions = currentDocumentState().functions;
    std::erase_if(functions, [&](const LispFunction& f) { return equalsNoCase(f.name, name); });
    functions.push_back({name, funcNumber, app});
    return RTNORM;
}

// Name and code must both match. erase_if's count is non-zero only when something was removed, and
// no removal gives RTERROR.
int acedUndef(const ACHAR* name, int funcNumber) {
    if (!name) return RTERROR;
    auto& functions = currentDocumentState().functions;
    return std::erase_if(functions,
                         [&](const LispFunction& f) { return equalsNoCase(f.name, name) && f.code == funcNumber; })
               ? RTNORM
               : RTERROR;
}

// A null handler unregisters. The key is the messaged app together with the code.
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
// Only RTENAME and RTPICKS are accepted. A selection set keeps only name[0].
int acedRetName(const ads_name name, int type) {
    if (!name || (type != RTENAME && type != RTPICKS)) return RTERROR;
    return setResult(type == RTPICKS ? LispValue::selectionSet(name[0]) : entityNameValue(name));
}
int acedRetNil() { return setResult(LispValue::nil()); }
int acedRetT() { return setResult(LispValue::t()); }
int acedRetVoid() { return setResult(LispValue::noValue()); }

int acedRetList(const resbuf* list) {
    LispValue value;
    // The whole chain is converted with the flag set to true, where acedRetVal passes false.
    if (!lispValueOf(list, true, value)) return RTERROR;
    return setResult(std::move(value));
}

int acedRetVal(const resbuf* value) {
    if (!value) return RTERROR;
    // Only the first resbuf is converted: its copy has rbnext cut, so the rest of any chain is
    // ignored.
    resbuf single = *value;
    single.rbnext = nullptr;
    LispValue result;
    if (!lispValueOf(&single, false, result)) return RTERROR;
    return setResult(std::move(result));
}
