#include "control/convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/backends.h"
#include "control/driver.h"
#include "control/formats.h"
#include "session/session.h"

namespace orfiles {

namespace {

struct ConvertOptions {
    std::string from, to;
    std::vector<std::string> inputs;
    std::string output, directory;
    int emsPages = ExpandedMemory::kMaxPages;
    bool force = false;
    bool igesLineEnds = true;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "orfiles convert: %s\n", message.c_str());
    std::fprintf(stderr, "Try 'orfiles convert --help'.\n");
    return 2;
}

bool ParseCount(const std::string& text, int& value) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Returns -1 when parsing succeeded, else the exit status.
int ParseArguments(int argc, char** argv, ConvertOptions& o) {
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "-h" || a == "--help") {
            PrintUsage(true);
            return 0;
        }
        if (a == "--version") {
            std::printf("orfiles %s\n", ORFILES_VERSION);
            return 0;
        }
        if (a == "--from") {
            if (!value(o.from)) return UsageError("--from needs a format");
        } else if (a == "--to") {
            if (!value(o.to)) return UsageError("--to needs a format");
        } else if (a == "-o" || a == "--output") {
            if (!value(o.output)) return UsageError(a + " needs a file name");
        } else if (a == "-d" || a == "--directory") {
            if (!value(o.directory)) return UsageError(a + " needs a directory");
        } else if (a == "--ems-pages") {
            std::string n;
            if (!value(n) || !ParseCount(n, o.emsPages) || o.emsPages < 0 ||
                o.emsPages > ExpandedMemory::kMaxPages)
                return UsageError("--ems-pages needs a number from 0 to 2048");
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--iges-line-ends" || a == "--no-iges-line-ends") {
            o.igesLineEnds = a == "--iges-line-ends";
        } else if (a == "--") {
            for (++i; i < argc; ++i) o.inputs.emplace_back(argv[i]);
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("unknown option '" + a + "'");
        } else {
            o.inputs.push_back(a);
        }
    }
    if (o.from.empty() || o.to.empty()) return UsageError("--from and --to are both needed");
    if (o.inputs.empty()) return UsageError("no input file given");
    if (!o.output.empty() && !o.directory.empty()) return UsageError("use -o or -d, not both");
    if (o.inputs.size() > 1 && o.directory.empty())
        return UsageError("several input files need -d DIR for the outputs");
    return -1;
}

// The input's base name with the output format's extension, in `directory` when one is given
// (else beside the input).
std::string DefaultOutputName(const std::string& input, std::string_view extension,
                              const std::string& directory) {
    const size_t slash = input.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : input.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    if (!directory.empty()) {
        dir = directory;
        if (dir.back() != '/') dir += '/';
    }
    std::string name = dir + base;
    if (!extension.empty()) name += "." + FoldedName(extension);
    return name;
}

std::string ParentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file the translation will really open: names go through the DOS name layer, which
// finds a name whatever its case; checks made on the name as typed would miss that file.
std::string Resolved(const std::string& name) {
    std::string host;
    return HostPath(name, host) ? host : std::string();
}

// Every input must be a readable file and every output creatable, none may exist unless
// --force, none may be an input, and no two may be one file: all checked before anything is
// touched. The resolved names replace the given ones.
bool CheckFiles(const ConvertOptions& o, std::vector<std::string>& inputs,
                std::vector<std::string>& outputs) {
    bool ok = true;
    std::vector<std::string> hostInputs, hostOutputs;
    for (size_t i = 0; i < inputs.size(); ++i) {
        hostInputs.push_back(Resolved(inputs[i]));
        hostOutputs.push_back(Resolved(outputs[i]));
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string& in = inputs[i];
        const std::string& hostIn = hostInputs[i];
        struct stat st {};
        if (hostIn.empty() || stat(hostIn.c_str(), &st) != 0) {
            std::fprintf(stderr, "orfiles convert: %s: no such file\n", in.c_str());
            ok = false;
        } else if (!S_ISREG(st.st_mode) || access(hostIn.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "orfiles convert: %s: cannot be read\n", in.c_str());
            ok = false;
        }
        const std::string& out = outputs[i];
        const std::string& hostOut = hostOutputs[i];
        struct stat os {};
        if (hostOut.empty()) {
            std::fprintf(stderr, "orfiles convert: %s cannot be created\n", out.c_str());
            ok = false;
        } else if (stat(hostOut.c_str(), &os) == 0) {
            bool overInput = false;
            for (const std::string& other : hostInputs) {
                struct stat is {};
                if (!other.empty() && stat(other.c_str(), &is) == 0 && is.st_dev == os.st_dev &&
                    is.st_ino == os.st_ino)
                    overInput = true;
            }
            if (overInput) {
                std::fprintf(stderr, "orfiles convert: %s would be written over an input\n",
                             out.c_str());
                ok = false;
            } else if (!o.force) {
                std::fprintf(stderr,
                             "orfiles convert: %s exists and is left alone (--force replaces "
                             "it)\n",
                             hostOut.c_str());
                ok = false;
            } else if (!S_ISREG(os.st_mode) || access(hostOut.c_str(), W_OK) != 0) {
                std::fprintf(stderr, "orfiles convert: %s cannot be replaced\n", out.c_str());
                ok = false;
            }
        } else if (access(ParentDirectory(hostOut).c_str(), W_OK) != 0) {
            std::fprintf(stderr, "orfiles convert: %s cannot be created\n", out.c_str());
            ok = false;
        }
        // Names that differ only in case are one file to the name layer.
        for (size_t j = 0; j < i; ++j) {
            if (!hostOut.empty() && FoldedName(hostOutputs[j]) == FoldedName(hostOut)) {
                std::fprintf(stderr, "orfiles convert: %s and %s would both write %s\n",
                             inputs[j].c_str(), in.c_str(), out.c_str());
                ok = false;
            }
        }
    }
    if (ok) {
        inputs = hostInputs;
        outputs = hostOutputs;
    }
    return ok;
}

void ApplyThreeD(ThreeDEffect effect, bool& threeD) {
    if (effect == ThreeDEffect::On) threeD = true;
    if (effect == ThreeDEffect::Off) threeD = false;
}

}  // namespace

void PrintUsage(bool toStdout) {
    std::FILE* out = toStdout ? stdout : stderr;
    std::fprintf(out,
                 "Usage: orfiles                         the menu program (on a terminal)\n"
                 "       orfiles convert --from IN --to OUT [options] INPUT [-o OUTPUT]\n"
                 "       orfiles convert --from IN --to OUT [options] INPUT... -d DIR\n"
                 "\n"
                 "Input formats:  %s\n"
                 "Output formats: %s\n"
                 "\n"
                 "Options:\n"
                 "  -o, --output FILE    the output file (default: the input's name with the\n"
                 "                       output format's extension, beside the input)\n"
                 "  -d, --directory DIR  where the outputs of several inputs go\n"
                 "  --ems-pages N        free expanded-memory pages, 0..2048 (default 2048;\n"
                 "                       0 keeps the drawing in conventional memory)\n"
                 "  --force              replace output files that exist\n"
                 "  --no-iges-line-ends  IGES records one after another, without CR LF\n"
                 "  -h, --help           this text\n"
                 "  --version            the program's version\n"
                 "\n"
                 "Exit status: 0 translated, 1 a translation did not complete, 2 usage or file\n"
                 "error.\n",
                 std::string(InputOptionsText()).c_str(), std::string(OutputOptionsText()).c_str());
}

int RunConvert(int argc, char** argv) {
    ConvertOptions o;
    if (const int early = ParseArguments(argc, argv, o); early >= 0) return early;
    const auto in = InputFormatByOption(FoldedName(o.from));
    if (!in)
        return UsageError("unknown input format '" + o.from + "' (" +
                          std::string(InputOptionsText()) + ")");
    const auto out = OutputFormatByOption(FoldedName(o.to));
    if (!out)
        return UsageError("unknown output format '" + o.to + "' (" +
                          std::string(OutputOptionsText()) + ")");
    if (in->code == out->code) {
        std::fprintf(stderr, "You do not have to translate files in same format, Copy it.\n");
        return 2;
    }
    std::vector<std::string> outputs;
    for (const std::string& input : o.inputs)
        outputs.push_back(o.output.empty()
                              ? DefaultOutputName(input, FormatExtension(out->code), o.directory)
                              : o.output);
    if (!o.directory.empty()) {
        struct stat st {};
        if (stat(o.directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            std::fprintf(stderr, "orfiles convert: %s is not a directory\n", o.directory.c_str());
            return 2;
        }
    }
    std::vector<std::string> inputs = o.inputs;
    if (!CheckFiles(o, inputs, outputs)) return 2;

    HeadlessBackend backend(stderr);
    auto session = std::make_unique<Session>(backend, o.emsPages);
    Session& s = *session;
    ReleaseExpandedMemory(s);
    if (!RunMemoryBudget(s)) {
        backend.Flush(s.console.screen);
        return 1;
    }
    TranslationState& t = s.translation;
    t.InputFormat = in->code;
    t.OutputFormat = out->code;
    t.IgesLineEnd = o.igesLineEnds;
    ApplyThreeD(in->threeD, t.ThreeD);
    ApplyThreeD(out->threeD, t.ThreeD);
    t.InputFormatName = in->name;
    t.OutputFormatName = out->name;
    t.TranslationTitle = t.InputFormatName + " to " + t.OutputFormatName + " Translation";
    t.BatchRemaining = static_cast<int16_t>(o.inputs.size() > 1 ? o.inputs.size() : 0);
    int status = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        t.InputName = inputs[i];
        t.OutputName = outputs[i];
        TranslateFile(s);
        if (LastResult(s) != TranslationResult::Successful) status = 1;
        if (t.BatchRemaining > 0) --t.BatchRemaining;
    }
    t.BatchRemaining = 0;
    backend.Flush(s.console.screen);
    ReleaseExpandedMemory(s);
    return status;
}

}  // namespace orfiles
