// VemkStart: the program that starts the package in the folder it is run in.

#include "SplashInput.h"
#include "StartApp.h"

int main() {
    CSplashInput input;
    cadhost::ScopedUiIo splashInput(input);
    CStartApp app;
    return cadhost::runProgram(app);
}
