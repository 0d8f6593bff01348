// LISP's (command ...): host and plug-in commands run with the arguments as
// their answers. As at the host's command line, a command that the answers
// leave waiting stays open while the expression goes on, and the next
// (command ...) answers it: (command "PLINE") (foreach p points (command p))
// (command ""). The command runs on a thread of its own that hands control
// back and forth with the expression, so exactly one of them runs at a time;
// when the expression ends, the command reads the script, as it would after
// the expression at the command line (or is cancelled after an error).

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "CodeAnswers.h"
#include "CommandLineOutput.h"
#include "EditorState.h"
#include "LispBuiltins.h"
#include "LispEval.h"
#include "NoCase.h"

namespace cadhost {

namespace {

// The stack of a command's thread, as large as the main thread's usually is
// whatever the system's default for threads: the commands may evaluate LISP.
constexpr std::size_t kStackSize = 16u << 20;

class CommandThread {
public:
    // Starts running the answers' commands and returns once they are done or
    // a command waits for more.
    explicit CommandThread(std::vector<std::wstring> answers) : mPending(answers.begin(), answers.end()) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, kStackSize);
        mStarted = pthread_create(&mThread, &attributes, &CommandThread::start, this) == 0;
        pthread_attr_destroy(&attributes);
        if (!mStarted) {
            // Its stack is memory: short of it, the commands are cancelled,
            // not left out of a run that goes on.
            printText(L"\ncommand: no thread to run the command on.");
            noteCommandFailure(upperCase(mPending.front()), L"no thread to run the command on");
            mFinished = true;
            return;
        }
        resume();
    }

    ~CommandThread() {
        if (mStarted) pthread_join(mThread, nullptr);
    }

    bool finished() const { return mFinished; }

    // More answers for the waiting command (and the commands after it).
    void answer(std::vector<std::wstring> answers) {
        mPending.insert(mPending.end(), answers.begin(), answers.end());
        resume();
    }
    // Esc for the waiting command.
    void cancel() {
        mCancel = true;
        resume();
    }
    // The expression ended: the command reads the script from here on, and
    // runs to its end before this returns.
    void release() {
        mReleased = true;
        while (!mFinished) resume();
    }

private:
    static void* start(void* self) {
        static_cast<CommandThread*>(self)->run();
        return nullptr;
    }

    void run() {
        {
            std::unique_lock lock(mMutex);
            mChanged.wait(lock, [this] { return mCommandsTurn; });
        }
        InputSource& input = editorInput();
        input.pushCodeAnswers({}, [this] { return more(); });
        while (!mPending.empty()) {
            std::wstring name = std::move(mPending.front());
            mPending.pop_front();
            if (name.empty()) continue;  // Enter at the command prompt
            if (runCommand(name) == RTNORM) continue;
            // Not there, it stops a script as a line naming no command does.
            if (!isCommand(name)) editorState().lineNotTaken = true;
            break;
        }
        input.popCodeAnswers();
        std::lock_guard lock(mMutex);
        mFinished = true;
        mCommandsTurn = false;
        mChanged.notify_all();
    }

    // The waiting command's next answer: one given already, or the next that
    // a (command ...) of the expression gives; nothing once the expression
    // has ended (the command reads the script).
    std::optional<std::wstring> more() {
        if (mPending.empty() && !mReleased && !mCancel) {
            std::unique_lock lock(mMutex);
            mCommandsTurn = false;
            mChanged.notify_all();
            mChanged.wait(lock, [this] { return mCommandsTurn; });
        }
        if (mCancel) {
            mCancel = false;
            mReleased = true;  // a command that asks again after Esc reads the script
            return L"^C";
        }
        if (!mPending.empty()) {
            std::wstring next = std::move(mPending.front());
            mPending.pop_front();
            return next;
        }
        // Shown again: the expression's output came after it.
        if (!editorState().quiet) printText(editorState().waitingPrompt);
        return std::nullopt;
    }

    // Hands control to the command and waits until it waits again or ends.
    void resume() {
        if (mFinished) return;
        std::unique_lock lock(mMutex);
        mCommandsTurn = true;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return !mCommandsTurn; });
    }

    std::deque<std::wstring> mPending;
    bool mCancel = false;
    bool mReleased = false;
    bool mFinished = false;
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mCommandsTurn = false;
    bool mStarted = false;
    pthread_t mThread{};
};

struct Scope {
    LispCommandScope* owner;
    std::unique_ptr<CommandThread> waiting;  // a command left waiting, if any
};

// The expressions running on this thread, innermost last. A command that
// (command ...) runs may evaluate LISP of its own (one defined with defun) on
// its thread while the outer expression waits for it, or ends, on this one:
// each thread's expressions end in the order they began.
std::vector<Scope>& scopes() {
    thread_local std::vector<Scope> stack;
    return stack;
}

// CMDECHO 0 keeps the prompts and answers of commands run from LISP off the command line.
class QuietUnlessEchoed {
public:
    QuietUnlessEchoed() : mOuter(editorState().quiet) {
        resbuf echo{};
        editorState().quiet = mOuter || (acedGetVar(L"CMDECHO", &echo) == RTNORM && echo.resval.rint == 0);
    }
    ~QuietUnlessEchoed() { editorState().quiet = mOuter; }

private:
    bool mOuter;
};

// The arguments as typed answers: a selection set gives each of its
// entities (picked one by one at "Select objects: "); nil gives nothing.
bool answersOf(const LispArgs& args, std::vector<std::wstring>& answers, std::wstring& error) {
    using Kind = LispValue::Kind;
    for (const auto& arg : args) {
        switch (arg.kind()) {
        case Kind::Nil: break;
        case Kind::String: answers.push_back(arg.text()); break;
        case Kind::Int: answers.push_back(std::to_wstring(arg.asInt())); break;
        case Kind::Real: answers.push_back(numberAnswer(arg.asReal())); break;
        case Kind::EntityName: {
            long name[2] = {static_cast<long>(arg.stub()), 0};
            std::wstring text;
            if (!entityAnswer(name, text)) return lisp::badType(error, L"lentityp", arg);
            answers.push_back(text);
            break;
        }
        case Kind::SelectionSet: {
            long set[2] = {static_cast<long>(arg.stub()), 0};
            Adesk::Int32 length = 0;
            if (acedSSLength(set, &length) != RTNORM) return lisp::badType(error, L"lselsetp", arg);
            for (Adesk::Int32 i = 0; i < length; ++i) {
                ads_name entity;
                std::wstring text;
                if (acedSSName(set, i, entity) == RTNORM && entityAnswer(entity, text)) answers.push_back(text);
            }
            break;
        }
        case Kind::List: {
            AcGePoint3d p;
            bool is3d;
            if (!lisp::point(arg, p, is3d, error)) return false;
            const double coords[3] = {p.x, p.y, p.z};
            answers.push_back(pointAnswer(coords, is3d));
            break;
        }
        default: return lisp::badType(error, L"command argument", arg);
        }
    }
    return true;
}

bool command(const LispArgs& args, LispValue& value, std::wstring& error) {
    value = LispValue::nil();
    std::vector<std::wstring> answers;
    if (!answersOf(args, answers, error)) return false;
    if (scopes().empty()) return lisp::fail(error, L"command outside an expression");
    auto& waiting = scopes().back().waiting;
    QuietUnlessEchoed quiet;
    if (waiting) {
        if (args.empty()) waiting->cancel();
        else waiting->answer(std::move(answers));
    } else if (!answers.empty()) {
        waiting = std::make_unique<CommandThread>(std::move(answers));
    }
    if (waiting && waiting->finished()) waiting.reset();
    // A command that failed ends the expression: the line is taken back.
    if (commandFailurePending()) return lisp::fail(error, editorState().failure->reason());
    if (editorState().lineNotTaken) return lisp::fail(error, L"unknown command");
    return true;
}

const LispBuiltinEntry kFunctions[] = {
    {L"command", command},
};
}  // namespace

std::span<const LispBuiltinEntry> lispCommandFunctions() { return kFunctions; }

LispCommandScope::LispCommandScope() { scopes().push_back({this, nullptr}); }

LispCommandScope::~LispCommandScope() { end(false); }

void LispCommandScope::end(bool ok) {
    auto& stack = scopes();
    if (stack.empty() || stack.back().owner != this) return;
    std::unique_ptr<CommandThread> waiting = std::move(stack.back().waiting);
    stack.pop_back();
    if (!waiting) return;
    if (ok) {
        waiting->release();
    } else {
        QuietUnlessEchoed quiet;
        waiting->cancel();
        waiting->release();
    }
}

}  // namespace cadhost
