// The LISP core a script computes with: expressions typed at the command
// line and what the command line shows of them.

#include <cstring>
#include <string>
#include <vector>

#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcEdSelection.h"
#include "DrawingFixture.h"
#include "Editor.h"
#include "TextEncoding.h"

namespace {

using cadhost::runCommandLoop;
using cadhost::runLine;

class Lisp : public cadhost::test::DrawingTest {
protected:
    // What the command line shows after the echoed expression.
    std::string printed(const wchar_t* line) {
        // The output is cleared first, so only this line's echo and value come back; a value is
        // shown after a newline.
        out.clear();
        runLine(line);
        return out.text();
    }
};

// The rows share one drawing and one LISP state, so order matters: the last (rtos 3.14159) gives
// "3.14" instead of "3.1416" only because the row before set LUPREC to 2. Integers wrap at 32
// bits: 65536 * 65536 is 2^32 and shows 0, and a literal too large for 32 bits such as 3000000000
// is read as a real. angtos shows a negative angle as its positive turn, -pi/2 as 270.
TEST_F(Lisp, ExpressionsGiveTheHostsResults) {
    struct Case {
        const wchar_t* expression;
        const char* printed;
    } kCases[] = {
        // Numbers: integers are 32 bits and wrap; a real makes the result real.
        {L"(+ 1 2)", "\n3"},
        {L"(+ 1 2.5)", "\n3.5"},
        {L"(+)", "\n0"},
        {L"(- 10)", "\n-10"},
        {L"(- 10 4 1)", "\n5"},
        {L"(* 2 3.0)", "\n6.0"},
        {L"(/ 7 2)", "\n3"},
        {L"(/ 7 2.0)", "\n3.5"},
        {L"(/ -7 2)", "\n-3"},
        {L"(+ 2147483647 1)", "\n-2147483648"},
        {L"(* 65536 65536)", "\n0"},
        {L"(progn 3000000000)", "\n3.0e+09"},
        {L"(rem 7 3)", "\n1"},
        {L"(rem -7 3)", "\n-1"},
        {L"(rem 7.5 2)", "\n1.5"},
        {L"(abs -3)", "\n3"},
        {L"(max 1 2.0)", "\n2.0"},
        {L"(min 3 1 2)", "\n1"},
        {L"(fix 3.7)", "\n3"},
        {L"(fix -3.7)", "\n-3"},
        {L"(float 3)", "\n3.0"},
        {L"(1+ 5)", "\n6"},
        {L"(1- 5.5)", "\n4.5"},
        {L"(sqrt 16)", "\n4.0"},
        {L"(/ 1.0 3)", "\n0.333333"},
        {L"(progn pi)", "\n3.14159"},
        // Comparisons: numbers by value, strings by their characters.
        {L"(= 1 1.0)", "\nT"},
        {L"(= \"a\" \"a\" \"a\")", "\nT"},
        {L"(= '(1) '(1))", "\nnil"},
        {L"(/= 1 2)", "\nT"},
        {L"(< 1 2 3)", "\nT"},
        {L"(< 1 3 2)", "\nnil"},
        {L"(>= 3 3 1)", "\nT"},
        {L"(<= 1 1 2)", "\nT"},
        {L"(> \"b\" \"a\")", "\nT"},
        // Lists and dotted pairs.
        {L"(list 1 \"a\" 'b 2.5)", "\n(1 \"a\" B 2.5)"},
        {L"(list)", "\nnil"},
        {L"(car '(1 2 3))", "\n1"},
        {L"(cdr '(1 2 3))", "\n(2 3)"},
        {L"(cadr '(1 2 3))", "\n2"},
        {L"(caddr '(1 2 3))", "\n3"},
        {L"(car nil)", "\nnil"},
        {L"(cons 1 '(2 3))", "\n(1 2 3)"},
        {L"(cons 1 2)", "\n(1 . 2)"},
        {L"(cons 1 nil)", "\n(1)"},
        {L"(cdr '(1 . 2))", "\n2"},
        {L"(cdr '(1 2 . 3))", "\n(2 . 3)"},
        {L"(cdr (cdr '(1 2 . 3)))", "\n3"},
        // Lists that share their tail stay apart.
        {L"(progn (setq a '(1 2) b (cons 0 a) c (cons 9 a)) (list a b c (cdr c) (equal (cdr b) a)))",
         "\n((1 2) (0 1 2) (9 1 2) (1 2) T)"},
        {L"(progn (setq a (cons 3 (cdr '(0 1 2)))) (list a (cons 4 (cdr a)) (cons 5 (member 2 a))))",
         "\n((3 1 2) (4 1 2) (5 2))"},
        // Built with cons and walked with cdr, a long list costs its length.
        {L"(progn (setq a nil n 0) (repeat 50000 (setq a (cons 1 a))) (while a (setq n (+ n (car a)) a (cdr a))) n)",
         "\n50000"},
        {L"(quote (8 . \"0\"))", "\n(8 . \"0\")"},
        {L"(nth 1 '(a b c))", "\nB"},
        {L"(nth 5 '(a))", "\nnil"},
        {L"(length '(1 2 3))", "\n3"},
        {L"(append '(1) nil '(2 3))", "\n(1 2 3)"},
        {L"(reverse '(1 2 3))", "\n(3 2 1)"},
        {L"(last '(1 2 3))", "\n3"},
        {L"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", "\n(8 . \"0\")"},
        {L"(assoc 9 '((0 . \"LINE\")))", "\nnil"},
        {L"(member 2 '(1 2 3))", "\n(2 3)"},
        {L"(equal '(1 (2 \"x\")) '(1 (2 \"x\")))", "\nT"},
        {L"(equal 1.0 1.05 0.1)", "\nT"},
        {L"(null nil)", "\nT"},
        {L"(not 1)", "\nnil"},
        // Text.
        {L"(strcat \"a\" \"b\" \"\")", "\n\"ab\""},
        {L"(strlen \"abc\" \"de\")", "\n5"},
        {L"(substr \"Hello\" 2 3)", "\n\"ell\""},
        {L"(substr \"Hello\" 3)", "\n\"llo\""},
        {L"(substr \"Hello\" 9)", "\n\"\""},
        {L"(itoa -42)", "\n\"-42\""},
        {L"(atoi \"12abc\")", "\n12"},
        {L"(atoi \"abc\")", "\n0"},
        {L"(atof \"1.5\")", "\n1.5"},
        {L"(rtos 3.14159 2 2)", "\n\"3.14\""},
        {L"(rtos 2.5 2 3)", "\n\"2.5\""},
        {L"(rtos 2.0 2 2)", "\n\"2\""},
        {L"(rtos 3.14159)", "\n\"3.1416\""},
        {L"(rtos 1234.5 1 2)", "\n\"1.23E+03\""},
        {L"(angtos pi 0 0)", "\n\"180\""},
        {L"(angtos (/ pi 4) 0 2)", "\n\"45.00\""},
        {L"(angtos (- (/ pi 2)) 0 0)", "\n\"270\""},
        {L"(angtos (/ pi 2) 3 4)", "\n\"1.5708r\""},
        {L"(angtos (/ pi 2) 2 1)", "\n\"100.0g\""},
        {L"(angtos 0.7854 1 4)", "\n\"45d0'0\\\"\""},
        // Plane geometry.
        {L"(distance '(0 0) '(3 4))", "\n5.0"},
        {L"(distance '(0 0 0) '(3 4 12))", "\n13.0"},
        {L"(distance '(0 0) '(3 4 12))", "\n5.0"},
        {L"(angle '(0 0) '(0 1))", "\n1.5708"},
        {L"(angle '(0 0) '(0 -1))", "\n4.71239"},
        {L"(polar '(1 1) 0 2)", "\n(3.0 1.0)"},
        {L"(polar '(1 1 5) pi 1)", "\n(0.0 1.0 5.0)"},
        // Control and variables.
        {L"(setq a 1 b 2)", "\n2"},
        {L"(progn (setq a 1 b 2) (+ a b))", "\n3"},
        {L"(progn unset)", "\nnil"},
        {L"(if nil 1 2)", "\n2"},
        {L"(if nil 1)", "\nnil"},
        {L"(cond ((= 1 2) \"a\") ((= 1 1) \"b\"))", "\n\"b\""},
        {L"(cond ((+ 1 2)))", "\n3"},
        {L"(and 1 nil)", "\nnil"},
        {L"(and)", "\nT"},
        {L"(or nil 2)", "\nT"},
        {L"(progn (setq i 0) (while (< i 3) (setq i (1+ i))) i)", "\n3"},
        {L"(progn (setq s 0) (repeat 4 (setq s (+ s 2))) s)", "\n8"},
        {L"(progn (setq s 0) (foreach x '(1 2 3) (setq s (+ s x))) s)", "\n6"},
        {L"(progn (setq x 7) (foreach x '(1 2) x) x)", "\n7"},
        {L"(defun sq (x) (* x x))", "\nSQ"},
        {L"(progn (defun sq (x) (* x x)) (sq 5))", "\n25"},
        // Parameters and locals shadow the globals only while the function runs.
        {L"(progn (setq x 10 y 20) (defun f (x / y) (setq y x) (* x y)) (list (f 3) x y))", "\n(9 10 20)"},
        {L"(progn (defun fact (n) (if (< n 2) 1 (* n (fact (1- n))))) (fact 10))", "\n3628800"},
        {L"(progn (setq a 1) (setq b 2))", "\n2"},
        {L"(setq a 1) (setq b (+ a 1))", "\n1\n2"},
        // Output: princ shows the text, then the command line shows the value.
        {L"(princ \"hi\")", "hi\n\"hi\""},
        {L"(prin1 \"hi\")", "\"hi\"\n\"hi\""},
        {L"(princ)", ""},
        {L"(progn (princ 1) (terpri) (princ))", "1\n"},
        // Errors end the expression with a message; the host goes on.
        {L"(/ 1 0)", "\n; error: divide by zero"},
        {L"(+ 1 \"a\")", "\n; error: bad argument type: numberp: \"a\""},
        {L"(car 5)", "\n; error: bad argument type: listp: 5"},
        {L"(strcat \"a\" 1)", "\n; error: bad argument type: stringp: 1"},
        {L"(itoa 1.5)", "\n; error: bad argument type: fixnump: 1.5"},
        {L"(sqrt -1)", "\n; error: function undefined for argument: -1"},
        {L"(progn (defun sq (x) (* x x)) (sq))", "\n; error: too few arguments"},
        {L"(progn (defun sq (x) (* x x)) (sq 1 2))", "\n; error: too many arguments"},
        {L"(car)", "\n; error: too few arguments"},
        {L"(setq 1 2)", "\n; error: bad argument type: symbolp: 1"},
        {L"(1 2)", "\n; error: bad function: 1"},
        {L"(substr \"abc\" 0)", "\n; error: bad argument value: positive 0"},
        {L"(rtos 1.0 4)", "\n; error: rtos mode 4 is not supported (1 scientific, 2 decimal)"},
        {L"(progn (princ \"a\") (/ 1 0) (princ \"b\"))", "a\n; error: divide by zero"},
        {L"(getvar \"CLAYER\")", "\n\"0\""},
        {L"(getvar \"NOSUCHVAR\")", "\nnil"},
        {L"(setvar \"CLAYER\" \"nope\")", "\n; error: system variable setting rejected: \"CLAYER\" \"nope\""},
        {L"(setvar \"LUPREC\" 2)", "\n2"},
        {L"(rtos 3.14159)", "\n\"3.14\""},
    };
    // The trace names the expression, converted to UTF-8 for the test output.
    for (const auto& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.expression));
        EXPECT_EQ(printed(c.expression), c.printed);
    }
}

TEST_F(Lisp, NestingBeyondTheLimitIsRefusedAndTheHostGoesOn) {
    // kLispMaxDepth opening parentheses and as many closing ones, wrapped below in (progn '...) so
    // the reader meets one more level.
    const std::wstring deep = std::wstring(cadhost::kLispMaxDepth, L'(') + std::wstring(cadhost::kLispMaxDepth, L')');
    struct Case {
        std::wstring expression;
        const char* printed;
    } kCases[] = {
        // As deep as the reader takes: a quoted list 998 deep in (length ...).
        {L"(length '" + std::wstring(998, L'(') + std::wstring(998, L')') + L")", "\n1"},
        {L"(progn '" + deep + L")", "\n; error: nested deeper than 1000 levels on input"},
        {std::wstring(100000, L'(') + L"1", "\n; error: nested deeper than 1000 levels on input"},
        {L"(progn (setq x nil) (repeat 5000 (setq x (list x))) 1)",
         "\n; error: a list nested deeper than 1000 levels"},
        {L"(progn (defun down (n) (if (> n 0) (down (1- n)) 0)) (down 100000))",
         "\n; error: calls nested deeper than 2000 levels"},
        {L"(progn (defun down (n) (if (> n 0) (down (1- n)) 0)) (down 500))", "\n0"},
    };
    for (const auto& c : kCases) {
        // Only the first 60 characters go in the trace, since some expressions are 100000 long.
        SCOPED_TRACE(cadhost::wideToUtf8(c.expression.substr(0, 60)));
        out.clear();
        runLine(c.expression);
        EXPECT_EQ(out.text(), c.printed);
    }
    // The deepest list there may be prints whole.
    out.clear();
    // 999 wrappings around 1 print as 999 parentheses each way, so a value this deep is printed
    // whole, not refused.
    runLine(L"(progn (setq x 1) (repeat 999 (setq x (list x))) x)");
    EXPECT_EQ(out.text(), "\n" + std::string(999, '(') + "1" + std::string(999, ')'));
}

TEST_F(Lisp, AnExpressionMaySpanScriptLinesAndDefineCommands) {
    // The defun's four lines are one expression; each line after the first is echoed after "(_> ",
    // or after "(\"_> " when the break falls inside a string, and the break is kept in the string,
    // giving "a\nb". TWICE runs C:TWICE, whose 8 is twice LUPREC's 4.
    answers({L"(defun c:twice (/ n)", L"  (setq n (getvar \"LUPREC\"))", L"  (princ (* 2 n))", L"  (princ))", L"TWICE",
             L"(strcat \"a", L"b\")"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(out.text(),
              "\nCommand: (defun c:twice (/ n)\n(_>   (setq n (getvar \"LUPREC\"))\n(_>   (princ (* 2 n))\n"
              "(_>   (princ))\nC:TWICE\nCommand: TWICE\n8\nCommand: (strcat \"a\n(\"_> b\")\n\"a\\nb\"");
}

TEST_F(Lisp, DrawingFunctionsSeeEntitiesAndSelections) {
    // Three entities: a line on Walls, a line on layer 0, and a red AcDbLine carrying xdata for
    // the registered app VEMK, made last.
    const AcDbObjectId first = addLine(0, 0, 10, 0, L"Walls");
    addLine(0, 5, 10, 5);
    registerApp(L"VEMK");
    add(new AcDbLine(AcGePoint3d(0, 9, 0), AcGePoint3d(4, 9, 0)), L"0", 1, {L"VEMK"});
    wchar_t handle[32];
    // The handle is written in uppercase hexadecimal, the form handent reads.
    std::swprintf(handle, 32, L"%llX", static_cast<unsigned long long>(first.handle().value()));
    const std::wstring h = handle;
    struct Case {
        std::wstring expression;
        std::string printed;
    } kCases[] = {
        {L"(cdr (assoc 8 (entget (handent \"" + h + L"\"))))", "\"Walls\""},
        {L"(cdr (assoc 0 (entget (entnext))))", "\"TESTLINE\""},
        {L"(cdr (assoc 5 (entget (entnext (entnext)))))", ""},  // filled below
        {L"(entnext (entlast))", "nil"},
        {L"(assoc 10 (entget (entlast)))", "(10 0.0 9.0 0.0)"},
        {L"(cdr (assoc 62 (entget (entlast))))", "1"},
        {L"(assoc -3 (entget (entlast)))", "nil"},
        {L"(cadr (assoc -3 (entget (entlast) '(\"VEMK\"))))", "(\"VEMK\" (1000 . \"data\"))"},
        {L"(sslength (ssget \"X\"))", "3"},
        {L"(sslength (ssget \"X\" '((8 . \"walls\"))))", "1"},
        {L"(ssget \"X\" '((0 . \"CIRCLE\")))", "nil"},
        {L"(sslength (ssget \"_C\" '(-1 -1) '(11 6)))", "2"},
        {L"(sslength (ssget \"X\" '((-4 . \"<NOT\") (0 . \"LINE\") (-4 . \"NOT>\"))))", "2"},
        {L"(= (ssname (ssget \"X\") 0) (handent \"" + h + L"\"))", "T"},
        {L"(ssname (ssget \"X\") 3)", "nil"},
        {L"(entdel (entlast))", ""},  // the entity name
        {L"(sslength (ssget \"X\"))", "2"},
        {L"(progn (entdel (entdel (entlast))) (sslength (ssget \"X\")))", "2"},
        {L"(entget \"x\")", "; error: bad argument type: lentityp: \"x\""},
        {L"(sslength 1)", "; error: bad argument type: lselsetp: 1"},
    };
    for (auto& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.expression));
        const std::string shown = printed(c.expression.c_str());
        // An empty expectation takes either an entity name or a quoted string, for the handle that
        // varies and for entdel's result.
        if (c.printed.empty()) {
            EXPECT_EQ(shown.rfind("\n<Entity name: ", 0) == 0 || shown.rfind("\n\"", 0) == 0, true) << shown;
        } else {
            EXPECT_EQ(shown, "\n" + c.printed);
        }
    }
}

// LISP sees an entity as its record in a saved DXF file: entget gives the
// groups the file gives (a dimension is a DIMENSION with its block and style,
// whatever class holds it; what is kept as read has its own groups; angles
// in radians), and a selection filter finds the entity by its type, and by
// its group 2 where it is no block reference. A drawing with an entity of
// each kind the host reads into a class of its own or keeps as read.
TEST_F(Lisp, EntitiesAreSeenAsTheirDxfRecordsGiveThem) {
    // Handles below are those stored in this fixture file.
    openDrawing(VEMK_TEST_DATA "/tests/fixtures/entity_kinds.dxf");
    // found returns T when the entity with handle h is among those ssget "X" selects with filter;
    // when nothing matches s is nil, the loop never runs, and f stays nil.
    printed(L"(defun found (filter h / s i f) (setq s (ssget \"X\" filter) i 0)"
            L" (while (and s (< i (sslength s))) (if (= (ssname s i) (handent h)) (setq f T)) (setq i (1+ i))) f)");
    struct Case {
        const wchar_t* handle;
        const char* type;
        std::vector<const char*> groups;  // as (assoc code (entget e)) prints them
        bool selectable = true;           // not in a block's definition
    } kCases[] = {
        {L"2A", "LINE", {"(410 . \"Model\")", "(8 . \"Cables\")", "(10 0.0 0.0 0.0)", "(11 10.0 0.0 0.0)"}},
        {L"2B", "POINT", {"(10 1.0 2.0 3.0)"}},
        {L"2C", "CIRCLE", {"(40 . 2.0)"}},
        {L"2D", "ARC", {"(50 . 1.5708)", "(51 . 3.14159)"}},
        {L"2E", "TEXT", {"(1 . \"Road 1\")", "(50 . 0.523599)", "(7 . \"Standard\")"}},
        {L"2F", "MTEXT", {"(1 . \"two\\\\Plines\")"}},
        {L"30", "INSERT", {"(2 . \"WELL\")", "(66 . 1)"}},
        {L"29", "ATTDEF", {"(2 . \"NO\")", "(3 . \"Number\")"}, false},
        {L"33", "LWPOLYLINE", {"(90 . 3)", "(10 0.0 0.0)"}},
        {L"34", "POLYLINE", {"(100 . \"AcDbEntity\")", "(70 . 1)"}},
        {L"38", "POLYLINE", {"(70 . 8)"}},
        {L"44", "POLYLINE", {"(70 . 16)", "(71 . 2)"}},
        {L"3C", "SOLID", {"(13 0.0 1.0 0.0)"}},
        {L"3D", "RAY", {"(11 1.0 0.0 0.0)"}},
        {L"3E", "XLINE", {"(11 0.0 1.0 0.0)"}},
        {L"3F", "WIPEOUT", {"(91 . 4)"}},
        {L"40", "DIMENSION", {"(2 . \"*D1\")", "(3 . \"ROADDIM\")", "(70 . 33)", "(42 . 10.0)"}},
        {L"41", "DIMENSION", {"(2 . \"*D2\")", "(3 . \"ROADDIM\")", "(70 . 32)"}},
        {L"42", "3DFACE", {"(12 1.0 1.0 1.0)"}},
        {L"43", "HATCH", {"(2 . \"SOLID\")"}},
        {L"4A", "VIEWPORT", {"(67 . 1)", "(410 . \"Layout1\")", "(45 . 20.0)"}},
    };
    // For each entity: its group 0 type, each listed group as assoc prints it, and whether a type
    // filter finds it.
    for (const Case& c : kCases) {
        const std::wstring entity = L"(handent \"" + std::wstring(c.handle) + L"\")";
        SCOPED_TRACE(cadhost::wideToUtf8(c.handle));
        EXPECT_EQ(printed((L"(cdr (assoc 0 (entget " + entity + L")))").c_str()), std::string("\n\"") + c.type + "\"");
        for (const char* group : c.groups) {
            // The group code is read from the expected text, from after "(" up to the first space:
            // "(410 . \"Model\")" gives 410 and "(10 0.0 0.0 0.0)" gives 10.
            const std::wstring code = cadhost::utf8ToWide(std::string(group + 1, std::strcspn(group + 1, " ")));
            EXPECT_EQ(printed((L"(assoc " + code + L" (entget " + entity + L"))").c_str()), std::string("\n") + group);
        }
        const std::wstring byType = L"(found '((0 . \"" + cadhost::utf8ToWide(c.type) + L"\")) \"" + c.handle + L"\")";
        // The ATTDEF lies in a block's definition, so no selection finds it.
        EXPECT_EQ(printed(byType.c_str()), c.selectable ? "\nT" : "\nnil");
    }
    EXPECT_EQ(printed(L"(sslength (ssget \"X\" '((0 . \"DIMENSION\"))))"), "\n2");
    EXPECT_EQ(printed(L"(found '((2 . \"*D2\")) \"41\")"), "\nT");
    EXPECT_EQ(printed(L"(found '((2 . \"WELL\")) \"30\")"), "\nT");
    // The wildcard "*D?" matches both dimension block names, *D1 and *D2, and no other group 2 in
    // the file.
    EXPECT_EQ(printed(L"(sslength (ssget \"X\" '((2 . \"*D?\"))))"), "\n2");
}

// (command ...) runs commands with its arguments as answers; a command they
// leave waiting is answered by the expression's next (command ...) calls. A
// name that is no command stops the script, as a line naming none does.
TEST_F(Lisp, CommandRunsCommandsAndALaterCallAnswersTheWaitingOne) {
    answers({L"(command \"LINE\" '(0 0) \"10,0\" \"\")",
             L"(progn (command \"PLINE\" '(0 0)) (foreach p '((5 0) (5 5)) (command p)) (command \"\") (entlast))",
             L"(progn (command \"LINE\" '(0 20) '(5 20)) (command) (getvar \"CMDNAMES\"))",
             L"(command \"LINE\" '(0 30))", L"3,30", L"", L"(command \"NOSUCH\")", L"REDRAW"});
    EXPECT_EQ(runCommandLoop().message,
              L"script line 7 \"(command \"NOSUCH\")\": not a command or a defined function")
        << out.text();
    EXPECT_TRUE(cadhost::editorInput().hasPending()) << "the line after it ran";
    // Four entities: the first line, the polyline, the segment drawn before the cancel, and the
    // line from (0,30) to (3,30).
    EXPECT_EQ(entityCount(), 4u);
    ads_name last;
    AcDbObjectId id;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    acdbGetObjectId(id, last);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 30, 0));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 30, 0));
    line->close();
    const std::string text = out.text();
    // The polyline's points, one per call, and the value printed after it.
    EXPECT_NE(text.find("Specify next point or [Arc/Halfwidth/Length/Undo/Width]: 5,0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n<Entity name: "), std::string::npos);
    // Esc for the waiting LINE; nothing runs after it.
    EXPECT_NE(text.find("*Cancel*\n\"\""), std::string::npos) << text;
    // The LINE left waiting when the expression ended reads the script, its prompt shown again.
    EXPECT_NE(text.find("Specify next point or [Undo]: \nnil\nSpecify next point or [Undo]: 3,30\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Unknown command \"NOSUCH\"."), std::string::npos);
}

}  // namespace
