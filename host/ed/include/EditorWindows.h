#pragma once
// What the editor needs of the window toolkit, which lives above it: floating
// windows that take script lines during a drag, the mouse that follows a
// drag's cursor, and where the drawing view lies on the screen. The
// application connects it; until then no floating window takes a line, the
// mouse stays put and the view's screen starts at (0, 0).
//
// A drag answer of one of these forms is a floating-window line:
//   @ID=VALUE, @NAME=VALUE   types into a control of the window
//   @ENTER, @ESC             presses the key in the window
// A relative point ("@3,4", "@5<30", "@") never is one.

#include <string>
#include <string_view>

#include "AfxTypes.h"

namespace cadhost {

class EditorWindows {
public:
    virtual ~EditorWindows() = default;
    // The line without its "@"; false, with the reason, when no window takes it.
    virtual bool applyFloatingWindowLine(std::wstring_view line, std::wstring& problem) = 0;
    // Screen position of the drawing view's pixel (0, 0).
    virtual CPoint viewScreenOrigin() = 0;
    // The mouse moved to a screen point over the drawing view.
    virtual void moveCursor(const CPoint& screen) = 0;
};

// nullptr disconnects.
void setEditorWindows(EditorWindows* windows);
EditorWindows* editorWindows();

bool isFloatingWindowLine(std::wstring_view text);

}  // namespace cadhost
