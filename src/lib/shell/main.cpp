/*
 * Program entry: passes the arguments to run and returns its exit status.
 */
#include "lib/shell/run.h"

int main(int argc, char** argv) { return pelmora::shell::run(argc, argv); }
