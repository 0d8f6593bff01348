#pragma once
// While one lives, nothing printed reaches the command line: a host command
// run from code with CMDECHO 0 says nothing, as its prompts say nothing.

namespace cadhost {
class MutedOutput {
public:
    MutedOutput();
    ~MutedOutput();
    MutedOutput(const MutedOutput&) = delete;
    MutedOutput& operator=(const MutedOutput&) = delete;
};
}  // namespace cadhost
