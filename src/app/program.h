// The program: parses the command line, sets the engine up, registers the
// two scenes and runs the frame loop (headless or in a window).
#pragma once

namespace jelly {

int runProgram(int argc, char** argv);

}  // namespace jelly
