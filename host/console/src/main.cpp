#include "HostProgram.h"

// Runs the console host: passes the command line to runHostProgram and returns its status as the
// process exit code.
int main(int argc, char** argv) { return cadhost::runHostProgram(argc, argv); }
