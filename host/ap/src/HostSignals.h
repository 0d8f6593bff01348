#pragma once
// What the host program does on the signals a user or the system sends it.

namespace cadhost {

// For the whole run: TERM, INT and HUP end it as they would, once the
// temporary files of the saves in progress are removed (a file being saved
// over stays as it was); a file-size limit (SIGXFSZ) fails the write that
// meets it, and a closed output (SIGPIPE) the transcript, instead of ending
// the run.
void answerSignals();

// For a run at a terminal: Ctrl-C (SIGINT) is Esc from here on, as in a CAD
// program, and no longer ends the run. The pressing is kept until taken.
void takeCtrlCAsEsc();
// Whether Ctrl-C was pressed since it was last taken, taking it. With
// waitForLine, first waits until standard input has a line to read or
// Ctrl-C is pressed (false then means the line is there).
bool ctrlCPressed(bool waitForLine);

}  // namespace cadhost
