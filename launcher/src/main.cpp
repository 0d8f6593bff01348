// VemkStart: the program that starts the package in the folder it is run in.

#include "CommandLineOutput.h"
#include "SplashInput.h"
#include "StartApp.h"

int main() {
    cadhost::endInputLine();  // the output starts at a line's start: no empty first line
    CSplashInput input;
    cadhost::ScopedUiIo splashInput(input);
    CStartApp app;
    return cadhost::runProgram(app);
}
