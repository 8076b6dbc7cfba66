#pragma once

namespace pelmora::shell {

// Assembles the application in its fixed order and runs the window event
// loop on the calling thread until the application quits. Answers the
// process's exit status.
int run(int argc, char** argv);

}  // namespace pelmora::shell
