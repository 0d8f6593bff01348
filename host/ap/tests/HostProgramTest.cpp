#include "HostProgram.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcEdCommandStack.h"
#include "FailingAllocation.h"
#include "LimitedRun.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

namespace {

using cadhost::HostOptions;

TEST(HostProgram, ParsesEveryOptionInBothForms) {
    HostOptions options;
    std::wstring error;
    ASSERT_TRUE(cadhost::parseHostOptions({L"--install", L"/opt/vemk", L"--arg=sys/Vemk.arg", L"--profile", L"p",
                                           L"--open", L"in.dxf", L"--script", L"run.scr", L"--save=out.dxf",
                                           L"--codepage", L"ansi_1252"},
                                          options, error));
    EXPECT_EQ(options.install, L"/opt/vemk");
    EXPECT_EQ(options.argFile, L"sys/Vemk.arg");
    EXPECT_EQ(options.profile, L"p");
    EXPECT_EQ(options.open, L"in.dxf");
    EXPECT_EQ(options.script, L"run.scr");
    EXPECT_EQ(options.save, L"out.dxf");
    EXPECT_EQ(options.codePage, L"ansi_1252");
    EXPECT_FALSE(options.help || options.version);
}

TEST(HostProgram, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::wstring> args;
        std::wstring error;
    };
    const Case cases[] = {
        {{L"--open"}, L"--open needs a value"},
        {{L"--save="}, L"--save needs a value"},
        {{L"--frobnicate"}, L"unknown option --frobnicate"},
        {{L"drawing.dxf"}, L"unexpected argument drawing.dxf"},
        {{L"--codepage", L"KOI8"}, L"unknown code page KOI8 (ANSI_936, ANSI_1252, ANSI_1251 ...)"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::wstring error;
        EXPECT_FALSE(cadhost::parseHostOptions(c.args, options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostProgram, ArgumentFileListsPluginsInOrder) {
    ScratchFolder scratch;
    scratch.makeFile("Vemk.arg", "\xef\xbb\xbf; the package\r\n  libVemkCore.so  \r\n\r\n# later\r\nlibVemkRoute.so\r\n");
    std::vector<std::wstring> plugins;
    ASSERT_TRUE(cadhost::readArgumentFile(scratch.wpath() + L"vemk.ARG", plugins));
    EXPECT_EQ(plugins, (std::vector<std::wstring>{L"libVemkCore.so", L"libVemkRoute.so"}));
    EXPECT_FALSE(cadhost::readArgumentFile(scratch.wpath() + L"none.arg", plugins));
}

// The drawing a GBK name given on the command line names is the one opened,
// and a name saved is saved as its bytes: 管1.dxf beside 井1.dxf takes no
// part, and out\xFF.dxf is no out\xEF\xBF\xBD.dxf. A GBK name whose `\`
// byte ends a character (淺 is 9C 5C) is one name, never the folder 9C
// beside it and a file in that folder.
TEST(HostProgram, NamesOnTheCommandLineAreTheirBytes) {
    ScratchFolder scratch;
    scratch.makeFile("line.scr", "LINE\n0,0\n1,0\n\n");
    const std::string well = scratch.path() + "\xBE\xAE" "1.dxf", pipe = scratch.path() + "\xB9\xDC" "1.dxf";
    const std::string out = scratch.path() + "out\xFF.dxf";
    const std::string trench = scratch.path() + "\x9C\x5C\x9C\xCF.dxf", trenchScript = scratch.path() + "\x9C\x5C.scr";
    scratch.makeFolder("\x9C");
    scratch.makeFile("\x9C\x5C.scr", "CIRCLE\n0,0\n5\n");
    const auto run = [&scratch](std::vector<std::string> args) {
        args.insert(args.begin(), {"cadhost", "--profile", scratch.path() + "profile"});
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        std::exit(cadhost::runHostProgram(static_cast<int>(argv.size()), argv.data()));
    };
    EXPECT_EXIT(run({"--script", scratch.path() + "line.scr", "--save", well}), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(run({"--save", pipe}), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(run({"--open", well, "--save", out}), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(scratch.contentOf("out\xFF.dxf").find("\nLINE\n"), std::string::npos);
    EXPECT_FALSE(scratch.has("out\xEF\xBF\xBD.dxf"));
    EXPECT_EXIT(run({"--open", well, "--script", trenchScript, "--save", trench}), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(run({"--open", trench, "--save", out}), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(scratch.contentOf("out\xFF.dxf").find("\nCIRCLE\n"), std::string::npos);
    EXPECT_EQ(scratch.entryCount("\x9C"), 0u);
}

// A file-size limit (ulimit -f) fails the save that meets it, as a full disk
// does: the host says so and exits with 1 instead of being killed half-way
// through, and leaves no temporary file behind.
TEST(HostProgram, AFileSizeLimitFailsTheSave) {
    ScratchFolder scratch;
    const std::string out = scratch.path() + "out.dxf";
    const std::string profile = scratch.path() + "profile";
    const auto runLimited = [&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;  // a new drawing takes more
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::dup2(STDERR_FILENO, STDOUT_FILENO);  // what the host prints, for the death test to match
        std::string args[] = {"cadhost", "--profile", profile, "--save", out};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data()};
        std::exit(cadhost::runHostProgram(5, argv));
    };
    EXPECT_EXIT(runLimited(), ::testing::ExitedWithCode(1),
                "cannot save the drawing as .*out.dxf: cannot write .*out.dxf: it would be larger than the file size "
                "limit allows");
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename(), "profile");
}

// An object of a plug-in whose saving meets what the test arranges (a signal
// from outside, a failed allocation) half-way through the file.
class CutShort : public AcDbObject {
    CADHOST_RX_DECLARE(CutShort)
public:
    static inline std::function<void()> meet;
    static inline std::function<void()> meetReading;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
        if (meet) meet();
        return AcDbObject::dxfOutFields(filer);
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
        if (meetReading) meetReading();
        return AcDbObject::dxfInFields(filer);
    }
};
CADHOST_RX_DEFINE_CREATABLE(CutShort, AcDbObject, L"VEMK_TEST_CUT_SHORT", L"VemkTestApp")

// CUTSHORT: puts such an object into the current drawing.
void addCutShort() {
    AcDbDictionary* named = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(named, AcDb::kForWrite) !=
        Acad::eOk)
        return;
    auto* object = new CutShort;
    AcDbObjectId id;
    if (named->setAt(L"CUT_SHORT", object, id) == Acad::eOk) object->close();
    else delete object;
    named->close();
}

// The host program run in this (forked) process on a script in the scratch
// folder, with the options after it.
[[noreturn]] void runScript(const ScratchFolder& scratch, const std::string& lines,
                            std::vector<std::string> options = {}) {
    CutShort::rxInit();
    acedRegCmds->addCommand(L"HOST_PROGRAM_TEST", L"CUTSHORT", L"CUTSHORT", ACRX_CMD_MODAL, &addCutShort);
    scratch.makeFile("run.scr", lines);
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    std::vector<std::string> args = {"cadhost", "--profile", scratch.path() + "profile", "--script",
                                     scratch.path() + "run.scr"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::exit(cadhost::runHostProgram(static_cast<int>(argv.size()), argv.data()));
}

// A save cut short, by a signal that ends the host or by running out of
// memory, leaves the file it was saving over as it was and no temporary file
// beside it. A signal still ends the host as it would; a save out of memory
// fails as any failed save does, whether the script or --save asked for it.
TEST(HostProgram, ASaveCutShortLeavesNothingHalfWritten) {
    const auto raising = [](int signal) -> std::function<void()> { return [signal] { std::raise(signal); }; };
    const std::function<void()> exhausted = [] { throw std::bad_alloc(); };
    const std::string outOfMemory = "cannot save the drawing as .*site.dxf: out of memory \\(eOutOfMemory\\)";
    struct Case {
        const char* what;
        std::function<void()> meet;
        bool byScript;  // SAVEAS in the script, else --save when the run ends
        std::function<bool(int)> ended;
        std::string said;
    };
    const Case kCases[] = {
        {"TERM", raising(SIGTERM), true, ::testing::KilledBySignal(SIGTERM), ""},
        {"INT", raising(SIGINT), true, ::testing::KilledBySignal(SIGINT), ""},
        {"HUP", raising(SIGHUP), false, ::testing::KilledBySignal(SIGHUP), ""},
        {"out of memory in SAVEAS", exhausted, true, ::testing::ExitedWithCode(1), outOfMemory},
        {"out of memory in --save", exhausted, false, ::testing::ExitedWithCode(1), outOfMemory},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        scratch.makeFolder("profile");
        scratch.makeFile("site.dxf", "the drawing as it was");
        const std::string site = scratch.path() + "site.dxf";
        CutShort::meet = c.meet;
        const auto run = [&] {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);  // what the host prints, for the death test to match
            if (c.byScript) runScript(scratch, "CUTSHORT\nSAVEAS\n" + site + "\n");
            runScript(scratch, "CUTSHORT\n", {"--save", site});
        };
        EXPECT_EXIT(run(), c.ended, c.said);
        EXPECT_EQ(scratch.contentOf("site.dxf"), "the drawing as it was");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"profile", "run.scr", "site.dxf"}));
    }
}

// Memory that runs out while the run starts ends it as a file that cannot
// be read does: exit status 1 and a line "cadhost: ..." saying why, never
// the host aborted with its transcript lost. A script or an argument file
// larger than the memory left (here: than the largest block that may be
// taken), a drawing whose reading runs out at any allocation after one of
// its objects, and a run with no memory at all.
TEST(HostProgram, StartUpShortOfMemoryEndsWithItsReason) {
    ScratchFolder scratch;
    scratch.makeFolder("profile");
    const std::string comments = [] {
        std::string lines;
        while (lines.size() < (std::size_t{8} << 20)) lines += "; a comment\n";
        return lines;
    }();
    scratch.makeFile("large.scr", comments + "LINE\n0,0\n10,0\n\n");
    scratch.makeFile("large.arg", comments);
    const std::string site = scratch.path() + "site.dxf";
    CutShort::meet = nullptr;
    EXPECT_EXIT(runScript(scratch, "CUTSHORT\n", {"--save", site}), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(scratch.has("site.dxf"));
    // The run's exit status, its transcript in out.txt; nothing when it ended otherwise.
    const auto start = [&scratch](std::vector<std::string> args, const std::function<void()>& arm) {
        return runLimited(
            [&] {
                const int out = ::open((scratch.path() + "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(out, STDOUT_FILENO);
                ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
                CutShort::rxInit();
                args.insert(args.begin(), {"cadhost", "--profile", scratch.path() + "profile"});
                std::vector<char*> argv;
                for (std::string& arg : args) argv.push_back(arg.data());
                arm();
                const int status = cadhost::runHostProgram(static_cast<int>(argv.size()), argv.data());
                cadhost::test::failAllocationsOver(0);
                return std::to_string(status);
            },
            {60, 1024});
    };
    const auto lastLine = [&scratch] {
        std::string said = scratch.contentOf("out.txt");
        while (!said.empty() && said.back() == '\n') said.pop_back();
        return said.substr(said.rfind('\n') + 1);
    };
    const auto overMiB = [] { cadhost::test::failAllocationsOver(std::size_t{1} << 20); };
    EXPECT_EQ(start({"--script", scratch.path() + "large.scr"}, overMiB), "1");
    EXPECT_EQ(lastLine(), "cadhost: cannot read the script " + scratch.path() + "large.scr: out of memory");
    EXPECT_EQ(start({"--arg", scratch.path() + "large.arg"}, overMiB), "1");
    EXPECT_EQ(lastLine(), "cadhost: cannot read the argument file " + scratch.path() + "large.arg: out of memory");
    // From the first allocation after the object on, until the reading ends before it.
    for (std::size_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        const auto atObject = [n] { CutShort::meetReading = [n] { cadhost::test::failAllocation(n); }; };
        const std::optional<std::string> status = start({"--open", site}, atObject);
        ASSERT_TRUE(status) << scratch.contentOf("out.txt");
        if (*status == "0") break;
        EXPECT_EQ(*status, "1");
        EXPECT_TRUE(lastLine().starts_with("cadhost: cannot read the drawing " + site + ": ")) << lastLine();
        ASSERT_LT(n, 1000u);
    }
    // No memory at all: the last words take none.
    EXPECT_EQ(start({"--script", scratch.path() + "large.scr"}, [] { cadhost::test::failAllocationsOver(1); }), "1");
    EXPECT_EQ(lastLine(), "cadhost: out of memory");
}

// At a terminal Ctrl-C is Esc and never ends the host: pressed while the
// drawing loads, which watches for none, it is let go with a word, and the
// session starts with nothing cancelled.
TEST(HostProgram, CtrlCWhileTheDrawingLoadsIsLetGo) {
    ScratchFolder scratch;
    scratch.makeFolder("profile");
    const std::string site = scratch.path() + "site.dxf";
    CutShort::meet = nullptr;
    EXPECT_EXIT(runScript(scratch, "CUTSHORT\n", {"--save", site}), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(scratch.has("site.dxf"));
    const std::optional<std::string> status = runLimited([&] {
        // A terminal whose user pressed Ctrl-D at once: the run ends at the first prompt.
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return std::string("no terminal");
        ::dup2(::open(::ptsname(terminal), O_RDWR | O_NOCTTY), STDIN_FILENO);
        if (::write(terminal, "\x04", 1) != 1) return std::string("no terminal");
        ::dup2(::open((scratch.path() + "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        CutShort::rxInit();
        CutShort::meetReading = [] { std::raise(SIGINT); };
        std::string args[] = {"cadhost", "--profile", scratch.path() + "profile", "--open", site, "--save", site};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), args[5].data(),
                        args[6].data()};
        return std::to_string(cadhost::runHostProgram(7, argv));
    });
    EXPECT_EQ(status, "0");
    const std::string said = scratch.contentOf("out.txt");
    EXPECT_NE(said.find("Opened drawing \"site.dxf\".\nCtrl-C while the drawing loaded: ignored, the drawing is read whole."),
              std::string::npos) << said;
    EXPECT_EQ(said.find("*Cancel*"), std::string::npos) << said;
}

// A transcript that nobody reads any more (cadhost ... | grep -q Opened)
// stops, and the run goes on to its end: the drawing is saved, and the exit
// status is the run's.
TEST(HostProgram, AClosedTranscriptStopsOnlyTheTranscript) {
    ScratchFolder scratch;
    scratch.makeFolder("profile");
    const auto runIntoClosedPipe = [&] {
        int ends[2];
        if (::pipe(ends) != 0) std::exit(3);
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        runScript(scratch, "LINE\n0,0\n10,0\n\n", {"--save", scratch.path() + "out.dxf"});
    };
    EXPECT_EXIT(runIntoClosedPipe(), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(scratch.contentOf("out.dxf").find("AcDbLine"), std::string::npos);
}

}  // namespace
