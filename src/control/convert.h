// The command-line front end: `orfiles convert`, for scripts and batches.
#pragma once

namespace orfiles {

// Exit status: 0 every translation successful, 1 a translation did not complete, 2 a usage
// or file error (nothing was translated).
int RunConvert(int argc, char** argv);
void PrintUsage(bool toStdout);

}  // namespace orfiles
