// The files of one translation of `orfiles convert`: the output's default name, the checks
// made before anything is touched, standard input and output, and an output that replaces
// its place only when the translation completed.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace orfiles {

// The input's base name with the output format's extension, in `directory` when one is given
// (else beside the input).
std::string DefaultOutputName(const std::string& input, std::string_view extension,
                              const std::string& directory);

// The host file the name layer really opens (names are found whatever their case); "" when
// the name cannot be resolved.
std::string ResolvedName(const std::string& name);

// Why the input cannot be read, or "" when it can. `input` is the resolved name.
std::string InputProblem(const std::string& given, const std::string& input);
// Why the output may not be written, or "" when it may. `output` is the resolved name;
// `inputs` the resolved names of every input of the run.
std::string OutputProblem(const std::string& given, const std::string& output,
                          const std::vector<std::string>& inputs, bool force);

// The process's file creation mask; call it once before translations run side by side.
mode_t CreationMask();

// Standard input copied to a temporary file; "" (and a message printed) when it failed.
std::string CaptureStandardInput();

// Where a translation writes until it is known to be complete: a new file beside the output
// (or, for standard output, in the temporary directory).
class PendingOutput {
  public:
    // target: the resolved output name, or "-" for standard output.
    explicit PendingOutput(std::string target);
    ~PendingOutput();
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    // The file to create, "" when none could be made (error() says why).
    const std::string& path() const { return path_; }
    // The translation completed: the output takes its place. False when that failed.
    bool Commit();
    // What went wrong last, as a message ("" when nothing did).
    const std::string& error() const { return error_; }
    // It did not: nothing is left, unless keep, when what was written takes the place.
    // Whether anything had been written.
    bool Discard(bool keep);

  private:
    std::string target_, path_, error_;
    bool done_ = false;
};

}  // namespace orfiles
