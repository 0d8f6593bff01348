#pragma once
// Block references that make a block contain itself, directly or through
// other blocks: no program can draw them, and other readers refuse the file.

namespace cadhost {

class DxfLoad;

// Erases, with a warning each, the block references that close a cycle of
// blocks, once the whole file is read. A walk from each block in table order
// keeps the first reference of every path and drops the one that leads back.
void breakDxfBlockCycles(DxfLoad& load);

}  // namespace cadhost
