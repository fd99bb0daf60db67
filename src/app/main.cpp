/*
 * Hands over to runProgram(), whose result becomes the exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) { return jelly::runProgram(argc, argv); }
