// The command-line front end: `orfiles convert`, for scripts and batches.
#pragma once

namespace orfiles {

// Exit status: 0 every translation successful, 1 a translation did not complete, 2 a usage
// or file error; for several inputs, the worst of them.
int RunConvert(int argc, char** argv);
void PrintUsage(bool toStdout);  // in convert_options.cpp

}  // namespace orfiles
