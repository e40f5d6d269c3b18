// `orfiles convert`: every input translated in turn by the same driver as the menus, each
// output written beside its place and put there only when its translation completed.
#include "control/convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "console/backends.h"
#include "control/convert_files.h"
#include "control/convert_options.h"
#include "control/driver.h"
#include "control/formats.h"
#include "control/startup.h"
#include "fonts/vector_font.h"
#include "plotter/plot_ports.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr int kFileError = 2;
constexpr int kNotComplete = 1;

void ApplyThreeD(ThreeDEffect effect, bool& threeD) {
    if (effect == ThreeDEffect::On) threeD = true;
    if (effect == ThreeDEffect::Off) threeD = false;
}

void FileError(const std::string& message) {
    std::fprintf(stderr, "orfiles convert: %s\n", message.c_str());
}

// One input of the run, with everything decided before any file is touched.
struct Job {
    std::string given;          // as typed ("-": standard input)
    std::string input;          // the resolved host name
    std::string output;         // as it will be shown ("-": standard output)
    std::string outputFile;     // the resolved host name
    std::optional<FormatChoice> from, to;
    std::string problem;        // why it cannot run ("" when it can)
};

std::optional<FormatChoice> ChooseInput(const ConvertOptions& o, const std::string& given,
                                        std::string& problem) {
    std::string option = o.from;
    if (option.empty()) {
        const auto named = given == "-" ? std::nullopt : InputOptionOfName(given);
        if (!named) {
            problem = given + ": --from is needed (the name does not say the format)";
            return std::nullopt;
        }
        option = std::string(*named);
    }
    return InputFormatByOption(FoldedName(option));
}

std::optional<FormatChoice> ChooseOutput(const ConvertOptions& o, std::string& problem) {
    std::string option = o.to;
    if (option.empty()) {
        const auto named =
            o.output.empty() || o.output == "-" ? std::nullopt : OutputOptionOfName(o.output);
        if (!named) {
            problem = "--to is needed (or an output name whose extension says the format)";
            return std::nullopt;
        }
        option = std::string(*named);
    }
    return OutputFormatByOption(FoldedName(option));
}

std::vector<Job> PlanJobs(const ConvertOptions& o, const std::string& stdinCopy) {
    std::vector<Job> jobs;
    for (const std::string& given : o.inputs) {
        Job j;
        j.given = given;
        j.input = given == "-" ? stdinCopy : ResolvedName(given);
        j.from = ChooseInput(o, given, j.problem);
        if (j.problem.empty()) j.to = ChooseOutput(o, j.problem);
        jobs.push_back(std::move(j));
    }
    std::vector<std::string> inputs;
    for (const Job& j : jobs) inputs.push_back(j.input);
    std::vector<std::string> claimed;
    for (Job& j : jobs) {
        if (!j.problem.empty()) continue;
        if (j.given != "-") j.problem = InputProblem(j.given, j.input);
        if (!j.problem.empty()) continue;
        if (j.from->code == j.to->code) {
            j.problem = "You do not have to translate files in same format, Copy it.";
            continue;
        }
        if (!o.port.empty() && j.to->code == format::Plot) continue;  // no file: the port
        if (!o.output.empty()) {
            j.output = o.output;
        } else if (j.given == "-") {
            j.output = o.directory.empty() ? "-"
                                           : DefaultOutputName("stdin", FormatExtension(j.to->code),
                                                               o.directory);
        } else {
            j.output = DefaultOutputName(j.given, FormatExtension(j.to->code), o.directory);
        }
        if (j.output == "-") {
            j.outputFile = "-";
            continue;
        }
        j.outputFile = ResolvedName(j.output);
        j.problem = OutputProblem(j.output, j.outputFile, inputs, o.force);
        if (!j.problem.empty()) continue;
        // Names that differ only in case are one file to the name layer.
        for (const std::string& c : claimed)
            if (FoldedName(c) == FoldedName(j.outputFile))
                j.problem = j.given + ": " + j.output + " is the output of another input too";
        if (j.problem.empty()) claimed.push_back(j.outputFile);
    }
    return jobs;
}

// Translates one planned input; the exit status of it alone.
// The plotter and CADMAN outputs read the set-up file and the start-up font as the menu
// program does; the plot dialog takes its items from the options.
void PreparePlotOptions(Session& s, const ConvertOptions& o, int16_t outputFormat) {
    if (outputFormat != format::Plot && outputFormat != format::Cadman) return;
    ReadSetupFile(s);
    int16_t status = 0;
    LoadFont(s, s.drawing.CurrentFont, status);
    PlotRequest& q = s.plot.request;
    q = PlotRequest{};
    q.active = true;
    q.hasLength = o.hasPlotLength;
    q.length = o.plotLength;
    q.hasHeight = o.hasPlotHeight;
    q.height = o.plotHeight;
    q.hasUnitsPer = o.hasUnitsPer;
    q.unitsPer = o.unitsPer;
    q.hasFont = o.hasFont;
    q.font = static_cast<int16_t>(o.font);
    q.hasCommands = o.hasPlotCommands;
    q.commands = o.plotCommands;
    q.port = o.port.empty() ? int16_t{-1} : PortByName(o.port);
    q.device = o.device;
}

int RunJob(Session& s, HeadlessBackend& backend, const Job& j, const ConvertOptions& o) {
    const bool keepPartial = o.keepPartial;
    TranslationState& t = s.translation;
    PreparePlotOptions(s, o, j.to->code);
    t.InputFormat = j.from->code;
    t.OutputFormat = j.to->code;
    t.ThreeD = false;
    ApplyThreeD(j.from->threeD, t.ThreeD);
    ApplyThreeD(j.to->threeD, t.ThreeD);
    t.InputFormatName = j.from->name;
    t.OutputFormatName = j.to->name;
    t.TranslationTitle = t.InputFormatName + " to " + t.OutputFormatName + " Translation";
    t.InputName = j.given == "-" ? "(standard input)" : j.input;
    t.InputFileName = j.given == "-" ? j.input : "";
    if (j.to->code == format::Plot && s.plot.request.port >= 0) {
        t.OutputName = o.port;
        t.OutputFileName.clear();
        TranslateFile(s);
        backend.Flush();
        t.InputFileName.clear();
        s.plot.request = PlotRequest{};
        return LastResult(s) == TranslationResult::Successful       ? 0
               : LastResult(s) == TranslationResult::RefusedOption ? kFileError
                                                                   : kNotComplete;
    }
    t.OutputName = j.output == "-" ? "(standard output)" : j.outputFile;
    PendingOutput pending(j.outputFile);
    if (pending.path().empty()) return kFileError;
    t.OutputFileName = pending.path();
    TranslateFile(s);
    backend.Flush();
    t.InputFileName.clear();
    t.OutputFileName.clear();
    s.plot.request = PlotRequest{};
    if (LastResult(s) != TranslationResult::Successful) {
        const bool written = pending.Discard(keepPartial);
        if (!keepPartial && j.output != "-")
            FileError(j.output + (written ? " was not written (--keep-partial keeps what was)"
                                          : " was not written"));
        return LastResult(s) == TranslationResult::RefusedOption ? kFileError : kNotComplete;
    }
    return pending.Commit() ? 0 : kNotComplete;
}

}  // namespace

int RunConvert(int argc, char** argv) {
    ConvertOptions o;
    if (const int early = ParseConvertArguments(argc, argv, o); early >= 0) return early;
    if (!o.from.empty() && !InputFormatByOption(FoldedName(o.from)))
        return UsageError("unknown input format '" + o.from + "' (" + InputOptionsText() + ")");
    if (!o.to.empty() && !OutputFormatByOption(FoldedName(o.to)))
        return UsageError("unknown output format '" + o.to + "' (" + OutputOptionsText() + ")");
    if (o.from.empty() && std::find(o.inputs.begin(), o.inputs.end(), "-") != o.inputs.end())
        return UsageError("--from is needed to read standard input");
    if (!o.directory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(o.directory, error);
        struct stat st {};
        if (stat(o.directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            FileError(o.directory + " is not a directory and cannot be created");
            return kFileError;
        }
    }
    std::string stdinCopy;
    if (std::find(o.inputs.begin(), o.inputs.end(), "-") != o.inputs.end()) {
        stdinCopy = CaptureStandardInput();
        if (stdinCopy.empty()) return kFileError;
    }
    const std::vector<Job> jobs = PlanJobs(o, stdinCopy);
    int status = 0;
    for (const Job& j : jobs) {
        if (j.problem.empty()) continue;
        // The same-format refusal is the translator's own message, as the menus give it.
        std::fprintf(stderr, j.problem.starts_with("You do not") ? "%s\n" : "orfiles convert: %s\n",
                     j.problem.c_str());
        status = kFileError;
    }
    const bool anyToRun =
        std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.problem.empty(); });
    if (anyToRun) {
        HeadlessBackend backend(stderr, o.verbosity);
        auto session = std::make_unique<Session>(backend, o.emsPages);
        Session& s = *session;
        ReleaseExpandedMemory(s);
        if (!RunMemoryBudget(s)) {
            backend.Flush();
            if (!stdinCopy.empty()) unlink(stdinCopy.c_str());
            return kNotComplete;
        }
        size_t remaining = static_cast<size_t>(
            std::count_if(jobs.begin(), jobs.end(), [](const Job& j) { return j.problem.empty(); }));
        const bool batch = jobs.size() > 1;
        for (const Job& j : jobs) {
            if (!j.problem.empty()) continue;
            s.translation.BatchRemaining = static_cast<int16_t>(batch ? remaining : 0);
            backend.SetContext(batch ? j.given : "");
            status = std::max(status, RunJob(s, backend, j, o));
            --remaining;
        }
        s.translation.BatchRemaining = 0;
        backend.SetContext("");
        ReleaseExpandedMemory(s);
    }
    if (!stdinCopy.empty()) unlink(stdinCopy.c_str());
    return status;
}

}  // namespace orfiles
