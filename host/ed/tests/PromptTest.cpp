/*
 * Runs the editor's prompt functions against scripted answers from answers() and against keyboard
 * streams, and checks return codes, parsed values, the text echoed to out and the failure that
 * editorInput() records. Every test queues answers first and then calls an acedGet* function. A
 * scripted answer that the prompt refuses ends the run with RTCAN and records failedReason and
 * failedLine, so any case that follows one must call editorInput().clear(). acedInitGet shapes
 * only the next prompt, so the cases call it again before each prompt that needs it.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "EditorTestUtil.h"
#include "GeMath.h"
#include "TextEncoding.h"

namespace {

using cadhost::editorInput;

class Prompts : public cadhost::test::EditorTest {};

// The cases run in sequence, so relative answers start from the last point. @5,5 from (1.5,-2,3)
// gives (6.5,3,3). @10<90 adds 10 along y, giving (6.5,13,3). "@" alone repeats that point. 2<0 is
// polar from the origin with z 0.
TEST_F(Prompts, PointAnswers) {
    struct Case {
        const wchar_t* answer;
        int rc;
        double x, y, z;
    } cases[] = {
        {L"10,20", RTNORM, 10, 20, 0},
        {L" 1.5 , -2 , 3 ", RTNORM, 1.5, -2, 3},
        {L"@5,5", RTNORM, 6.5, 3, 3},
        {L"@10<90", RTNORM, 6.5, 13, 3},
        {L"@", RTNORM, 6.5, 13, 3},
        {L"2<0", RTNORM, 2, 0, 0},
        {L"", RTNONE, 0, 0, 0},
        {L"^C", RTCAN, 0, 0, 0},
    };
    for (const auto& c : cases) {
        answers({c.answer});
        ads_point p = {0, 0, 0};
        ASSERT_EQ(acedGetPoint(nullptr, L"\nSpecify point: ", p), c.rc) << c.answer;
        // Refused or empty answers leave p unchecked.
        if (c.rc != RTNORM) continue;
        EXPECT_NEAR(p[X], c.x, 1e-9) << c.answer;
        EXPECT_NEAR(p[Y], c.y, 1e-9) << c.answer;
        EXPECT_NEAR(p[Z], c.z, 1e-9) << c.answer;
    }
}

TEST_F(Prompts, PromptAndAnswerAreEchoed) {
    answers({L"1,2"});
    ads_point p;
    acedGetPoint(nullptr, L"\nSpecify point: ", p);
    // The prompt is echoed, then the answer, then the line break of its Enter.
    EXPECT_EQ(out.text(), "\nSpecify point: 1,2\n");
}

// The answer's Enter ends its line: the line break a message starts with is
// that one, so no empty line follows an answer, typed or scripted.
TEST_F(Prompts, MessagesAfterAnAnswerStartRightBelowIt) {
    // clear() resets the stream's end-of-file state and seekg(0) rewinds it, so each case reads
    // "3,4" again.
    std::istringstream typed("3,4\n");
    // In every case the first prompt takes the scripted "1,2" and the second takes the typed line,
    // whose text does not appear in out. One leading break is dropped after an answer: "\r\n"
    // counts as one break, "\n\n" loses only one, and "Done.\n" loses none, so the next prompt's
    // own "\n" leaves an empty line.
    struct Case {
        const char* printed;
        const char* expected;
    } cases[] = {
        {"\nDone.", "\nSpecify point: 1,2\nDone.\nSpecify point: Done."},
        {"\r\nDone.", "\nSpecify point: 1,2\nDone.\nSpecify point: Done."},
        {"Done.\n", "\nSpecify point: 1,2\nDone.\n\nSpecify point: Done.\n"},
        {"\n\nDone.", "\nSpecify point: 1,2\n\nDone.\nSpecify point: \nDone."},
    };
    for (const auto& c : cases) {
        out.clear();
        typed.clear();
        typed.seekg(0);
        answers({L"1,2"});
        editorInput().setKeyboard(&typed);
        ads_point p;
        for (int i = 0; i < 2; ++i) {
            acedGetPoint(nullptr, L"\nSpecify point: ", p);
            acutPrintf(cadhost::utf8ToWide(c.printed).c_str());
        }
        EXPECT_EQ(out.text(), c.expected) << c.printed;
    }
}

// Capitals mark the key letters. "lt" and the prefix "ltyp" both match LType, while "l" alone
// matches nothing. The names after "_" are the global names in the same order, so eXit gives Exit
// and Zurück gives Undo. "zur" matches the local word and returns its global name, and "_Undo"
// names the global word directly.
TEST_F(Prompts, KeywordsByKeyLettersOrWholeWordInAnyCase) {
    struct Case {
        const wchar_t* answer;
        int rc;
        const wchar_t* input;
    } cases[] = {
        {L"x", RTKWORD, L"eXit"},  {L"EXIT", RTKWORD, L"eXit"}, {L"lt", RTKWORD, L"LType"},
        {L"ltyp", RTKWORD, L"LType"}, {L"l", RTERROR, L""},     {L"_Undo", RTKWORD, L"Undo"},
        {L"zur", RTKWORD, L"Undo"},
    };
    for (const auto& c : cases) {
        answers({c.answer});
        // This is called on every pass because it shapes one prompt only.
        acedInitGet(0, L"eXit LType Zurück _Exit LType Undo");
        ads_point p;
        int rc = acedGetPoint(nullptr, L"Point or [eXit/LType/Zurück]: ", p);
        if (c.rc == RTERROR) {
            EXPECT_EQ(rc, RTCAN) << c.answer;  // a script answer nothing takes stops the run
            EXPECT_TRUE(editorInput().failed());
            EXPECT_EQ(editorInput().failedReason(), L"Invalid point.");
            // Clears the recorded failure so the next case can run.
            editorInput().clear();
            continue;
        }
        ASSERT_EQ(rc, c.rc) << c.answer;
        ACHAR buf[64];
        acedGetInput(buf);
        EXPECT_STREQ(buf, c.input == std::wstring(L"eXit") ? L"Exit" : c.input) << c.answer;
    }
}

// RSG_NONULL refuses the empty script answer and stops the run. After clear(), the next prompt has
// no flags and takes an empty answer as RTNONE.
TEST_F(Prompts, InitGetHoldsForOnePromptOnly) {
    answers({L"", L""});
    acedInitGet(RSG_NONULL, nullptr);
    double value = 0;
    EXPECT_EQ(acedGetReal(L"Value: ", &value), RTCAN);
    EXPECT_TRUE(editorInput().failed());
    editorInput().clear();
    answers({L""});
    EXPECT_EQ(acedGetReal(L"Value: ", &value), RTNONE);
}

TEST_F(Prompts, NumbersAndTheirChecks) {
    double real = 0;
    int integer = 0;
    // "1e2" is taken as the integer 100.
    answers({L"12.5", L"-3", L"1e2"});
    EXPECT_EQ(acedGetReal(L"R: ", &real), RTNORM);
    EXPECT_EQ(real, 12.5);
    EXPECT_EQ(acedGetInt(L"I: ", &integer), RTNORM);
    EXPECT_EQ(integer, -3);
    EXPECT_EQ(acedGetInt(L"I: ", &integer), RTNORM);
    EXPECT_EQ(integer, 100);

    struct Refused {
        int flags;
        const wchar_t* answer;
        const wchar_t* message;
    } refused[] = {
        {0, L"abc", L"Requires an integer value."},
        {0, L"1.5", L"Requires an integer value."},
        {0, L"40000", L"Requires an integer value."},
        {RSG_NOZERO, L"0", L"Value must be nonzero."},
        {RSG_NONEG, L"-1", L"Value must be positive."},
    };
    for (const auto& r : refused) {
        editorInput().clear();
        answers({r.answer});
        acedInitGet(r.flags, nullptr);
        EXPECT_EQ(acedGetInt(L"I: ", &integer), RTCAN) << r.answer;
        EXPECT_EQ(editorInput().failedReason(), r.message) << r.answer;
        EXPECT_EQ(editorInput().failedLine(), 1);
    }
}

// What a command works out of 1e308 overflows: such a number is refused as
// text is, with the prompt's own message.
TEST_F(Prompts, NumbersTooLargeToMeanAnythingAreRefusedAsTextIs) {
    // The table shows 1e15 in magnitude being taken and 1e16 being refused. Each kind of prompt
    // refuses with its own message.
    enum Kind { kPoint, kReal, kDist, kAngle };
    struct Case {
        Kind kind;
        const wchar_t* answer;
        const wchar_t* refused;  // null: taken
    };
    const Case kCases[] = {
        {kPoint, L"1e308,1e308", L"Invalid point."},
        {kPoint, L"0,0,-1e16", L"Invalid point."},
        {kPoint, L"@1e300<45", L"Invalid point."},
        {kPoint, L"1e15,-1e15", nullptr},
        {kReal, L"1e308", L"Requires numeric value."},
        {kReal, L"-1e15", nullptr},
        {kDist, L"1e200", L"Requires numeric distance or second point."},
        {kAngle, L"1e300", L"Requires valid numeric angle or second point."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.answer));
        editorInput().clear();
        answers({c.answer});
        ads_point p = {0, 0, 0};
        double value = 0;
        int rc = RTERROR;
        switch (c.kind) {
        case kPoint: rc = acedGetPoint(nullptr, L"P: ", p); break;
        case kReal: rc = acedGetReal(L"R: ", &value); break;
        case kDist: rc = acedGetDist(nullptr, L"D: ", &value); break;
        case kAngle: rc = acedGetAngle(nullptr, L"A: ", &value); break;
        }
        // A null refused field means the answer must be taken.
        if (!c.refused) {
            EXPECT_EQ(rc, RTNORM);
            continue;
        }
        EXPECT_EQ(rc, RTCAN);
        EXPECT_EQ(editorInput().failedReason(), c.refused);
    }
}

TEST_F(Prompts, DistancesAndAngles) {
    ads_point base = {1, 1, 0};
    double value = 0;
    // From base (1,1) to 4,5 gives sqrt(9+16) = 5. "7.5" is a typed distance. "0,0" then "3,4"
    // gives 5 and asks for the second point. From base (1,1) to 1,2 points straight up, which is
    // pi/2. "90" is read in degrees, and "-90" comes back as 1.5 pi.
    answers({L"4,5", L"7.5", L"0,0", L"3,4", L"1,2", L"90", L"-90"});
    EXPECT_EQ(acedGetDist(base, L"D: ", &value), RTNORM);
    EXPECT_DOUBLE_EQ(value, 5.0);
    EXPECT_EQ(acedGetDist(nullptr, L"D: ", &value), RTNORM);
    EXPECT_DOUBLE_EQ(value, 7.5);
    EXPECT_EQ(acedGetDist(nullptr, L"D: ", &value), RTNORM);  // two points
    EXPECT_DOUBLE_EQ(value, 5.0);
    EXPECT_EQ(acedGetAngle(base, L"A: ", &value), RTNORM);
    EXPECT_NEAR(value, cadhost::kHalfPi, 1e-12);
    EXPECT_EQ(acedGetAngle(nullptr, L"A: ", &value), RTNORM);
    EXPECT_NEAR(value, cadhost::kHalfPi, 1e-12);
    EXPECT_EQ(acedGetAngle(nullptr, L"A: ", &value), RTNORM);
    EXPECT_NEAR(value, 1.5 * cadhost::kPi, 1e-12);
    EXPECT_NE(out.text().find("Specify second point: 3,4\n"), std::string::npos);
}

TEST_F(Prompts, StringsAndKeywordPrompt) {
    ACHAR text[8];
    answers({L"hello w", L"", L"y", L"maybe"});
    // A first argument of 1 lets the answer hold spaces. A size of 8 fits seven characters and the
    // terminator.
    EXPECT_EQ(acedGetString(1, L"S: ", text, 8), RTNORM);
    EXPECT_STREQ(text, L"hello w");
    EXPECT_EQ(acedGetString(0, L"S: ", text), RTNORM);
    EXPECT_STREQ(text, L"");
    acedInitGet(0, L"Yes No");
    EXPECT_EQ(acedGetKword(L"[Yes/No]: ", text), RTNORM);
    EXPECT_STREQ(text, L"Yes");
    // RSG_OTHER lets free text through as RTNORM with the text itself.
    acedInitGet(RSG_OTHER, L"Yes No");
    EXPECT_EQ(acedGetKword(L"[Yes/No]: ", text), RTNORM);
    EXPECT_STREQ(text, L"maybe");
}

// An answer longer than the caller's buffer is refused, never cut: a script
// stops at it, as at an answer no prompt can take.
TEST_F(Prompts, AnAnswerTooLongForTheBufferStopsAScript) {
    struct Case {
        const char* label;
        std::wstring answer;
        std::function<int(ACHAR*)> ask;
        int rc;
    };
    ads_point p;
    const Case kCases[] = {
        {"a string", L"hello world", [](ACHAR* b) { return acedGetString(1, L"S: ", b, 8); }, RTCAN},
        {"a string, no size", std::wstring(133, L'x'), [](ACHAR* b) { return acedGetString(1, L"S: ", b); }, RTCAN},
        {"free text of a keyword prompt", L"maybe",
         [](ACHAR* b) {
             acedInitGet(RSG_OTHER, L"Yes No");
             return acedGetKword(L"[Yes/No]: ", b, 4);
         },
         RTCAN},
        {"free text of another prompt", L"maybe",
         [&p](ACHAR* b) {
             acedInitGet(RSG_OTHER, L"Yes No");
             EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTKWORD);
             return acedGetInput(b, 4);
         },
         RTERROR},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        editorInput().clear();
        out.clear();
        answers({c.answer, L"next"});
        ACHAR buffer[200] = L"old";
        EXPECT_EQ(c.ask(buffer), c.rc);
        EXPECT_TRUE(editorInput().failed());
        EXPECT_EQ(editorInput().failedLine(), 1);
        EXPECT_NE(out.text().find("The answer is longer than the "), std::string::npos) << out.text();
        // The buffer is either emptied or left as it was, never filled with a cut-off part of the
        // answer.
        EXPECT_TRUE(buffer[0] == L'\0' || std::wstring(buffer) == L"old") << cadhost::wideToUtf8(buffer);
    }
}

// Typed at a terminal, an answer too long for the buffer is asked again; the
// host's own prompts take an answer of any length whole.
TEST_F(Prompts, AnAnswerTooLongIsAskedAgainAtATerminalAndTheHostTakesItWhole) {
    std::istringstream typed("hello world\nhello\n");
    // At a terminal the 11-character line is refused with a message and the prompt asks again, so
    // "hello" fills the 8-character buffer.
    editorInput().setKeyboard(&typed, /*terminal=*/true);
    ACHAR text[8];
    EXPECT_EQ(acedGetString(1, L"S: ", text, 8), RTNORM);
    EXPECT_STREQ(text, L"hello");
    EXPECT_NE(out.text().find("The answer is longer than the 7 characters this prompt takes."), std::string::npos);
    const std::wstring longText(7000, L'x');
    answers({longText});
    std::wstring whole;
    // getString writes into a std::wstring, so the 7000 characters come back whole.
    EXPECT_EQ(cadhost::getString(L"S: ", whole), RTNORM);
    EXPECT_EQ(whole, longText);
}

TEST_F(Prompts, EndOfInputCancelsAndIsReported) {
    // With an empty script the prompt cancels, and ranOutPrompt keeps the prompt that found no
    // answer.
    answers({});
    ads_point p;
    EXPECT_EQ(acedGetPoint(nullptr, L"\nSpecify point: ", p), RTCAN);
    EXPECT_TRUE(editorInput().ranOut());
    EXPECT_EQ(editorInput().ranOutPrompt(), L"\nSpecify point: ");
}

}  // namespace
