#pragma once
// What the host program does on the signals a user or the system sends it.

namespace cadhost {

// For the whole run: TERM, INT and HUP end it as they would, once the
// temporary files of the saves in progress are removed (a file being saved
// over stays as it was); a file-size limit (SIGXFSZ) fails the write that
// meets it, and a closed output (SIGPIPE) the transcript, instead of ending
// the run.
void answerSignals();

}  // namespace cadhost
