// Host commands run from code: the arguments become the command's answers,
// read before anything typed, and the built-in implementation runs at once.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "AcDbObjectId.h"
#include "AcEdCommandStack.h"
#include "AcEdSysVars.h"
#include "CodeAnswers.h"
#include "CommandLineOutput.h"
#include "EditorState.h"
#include "GeMath.h"

namespace cadhost {

std::wstring numberAnswer(double value) {
    wchar_t buf[40];
    // %.17g writes enough digits for the command to read back the same double; for example, 0.1 is
    // written as 0.10000000000000001.
    std::swprintf(buf, 40, L"%.17g", value);
    return buf;
}

std::wstring pointAnswer(const double* p, bool is3d) {
    std::wstring text = numberAnswer(p[X]) + L"," + numberAnswer(p[Y]);
    return is3d ? text + L"," + numberAnswer(p[Z]) : text;
}

bool entityAnswer(const long* name, std::wstring& text) {
    AcDbObjectId id;
    if (!name || acdbGetObjectId(id, name) != Acad::eOk) return false;
    wchar_t hex[20];
    // The handle is written as # followed by upper-case hex, the form entityByHandle accepts;
    // handle 47 gives "#2F".
    std::swprintf(hex, 20, L"#%llX", static_cast<unsigned long long>(id.handle().value()));
    text = hex;
    return true;
}

namespace {
// An angle argument is in radians; the command reads degrees, as typed.
std::wstring angleText(double radians) { return numberAnswer(radians * 180.0 / kPi); }

// Runs the commands the answers name: the first answer is a command, the
// ones it does not read start the next command.
int runAnswers(std::vector<std::wstring> answers) {
    if (answers.empty()) return RTNORM;
    EditorState& state = editorState();
    resbuf echo{};
    // CMDECHO 0 silences the commands run here; a failed read of the variable leaves them as loud
    // as the outer call was.
    bool quiet = acedGetVar(L"CMDECHO", &echo) == RTNORM && echo.resval.rint == 0;
    bool outerQuiet = state.quiet;
    // An outer quiet call stays quiet, and the outer setting is restored when these commands end.
    state.quiet = outerQuiet || quiet;
    InputSource& input = editorInput();
    // Pushed answers are read before anything typed; the pop below runs whether or not a command
    // fails.
    input.pushCodeAnswers(std::move(answers));
    int rc = RTNORM;
    while (auto next = input.nextCodeAnswer()) {
        if (next->empty()) continue;  // Enter at the command prompt
        // A command reads the answers it needs from the same input, and the first answer it leaves
        // starts the next command. The first command that fails stops the rest, and its return
        // code is returned.
        rc = runCommand(*next);
        if (rc != RTNORM) break;
    }
    input.popCodeAnswers();
    state.quiet = outerQuiet;
    return rc;
}
}  // namespace

}  // namespace cadhost

using namespace cadhost;

int acedCommand(int type, ...) {
    std::vector<std::wstring> answers;
    va_list args;
    va_start(args, type);
    int rc = RTNORM;
    // The list ends at a type of 0 or RTNONE. Reading stops at the first bad argument, since
    // va_arg cannot know the types of the arguments after an unknown one.
    for (; type != 0 && type != RTNONE && rc == RTNORM; type = va_arg(args, int)) {
        switch (type) {
        case RTSTR: {
            const ACHAR* text = va_arg(args, const ACHAR*);
            answers.emplace_back(text ? text : L"");
            break;
        }
        case RTREAL: answers.push_back(numberAnswer(va_arg(args, double))); break;
        case RTANG: answers.push_back(angleText(va_arg(args, double))); break;
        case RTSHORT:
        // Both are read as int; a short argument arrives promoted to int.
        case RTLONG: answers.push_back(std::to_wstring(va_arg(args, int))); break;
        case RTPOINT:
        case RT3DPOINT: answers.push_back(pointAnswer(va_arg(args, const double*), type == RT3DPOINT)); break;
        case RTENAME: {
            std::wstring text;
            if (!entityAnswer(va_arg(args, const long*), text)) rc = RTERROR;
            // For a name that cannot be resolved, empty text is pushed, but rc stops the loop and
            // nothing runs.
            answers.push_back(text);
            break;
        }
        default: rc = RTERROR;
        }
    }
    va_end(args);
    if (rc != RTNORM) {
        printText(L"\nacedCommand: an argument of an unsupported type or an invalid entity name.");
        return rc;
    }
    return runAnswers(std::move(answers));
}

int acedCmd(const resbuf* chain) {
    std::vector<std::wstring> answers;
    // Uses the same conversions as acedCommand, reading each value from a result buffer; the chain
    // ends at null or RTNONE.
    for (const resbuf* rb = chain; rb && rb->restype != RTNONE; rb = rb->rbnext) {
        std::wstring text;
        switch (rb->restype) {
        case RTSTR: text = rb->resval.rstring ? rb->resval.rstring : L""; break;
        case RTREAL: text = numberAnswer(rb->resval.rreal); break;
        case RTANG: text = angleText(rb->resval.rreal); break;
        case RTSHORT: text = std::to_wstring(rb->resval.rint); break;
        case RTLONG: text = std::to_wstring(rb->resval.rlong); break;
        case RTPOINT:
        case RT3DPOINT: text = pointAnswer(rb->resval.rpoint, rb->restype == RT3DPOINT); break;
        case RTENAME:
            if (entityAnswer(rb->resval.rlname, text)) break;
            // An entity name that cannot be resolved falls through to the same error as an
            // unsupported type.
            [[fallthrough]];
        default:
            printText(L"\nacedCmd: an argument of an unsupported type or an invalid entity name.");
            return RTERROR;
        }
        answers.push_back(std::move(text));
    }
    return runAnswers(std::move(answers));
}
