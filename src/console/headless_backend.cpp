// The back end of the convert command: no terminal, the messages go to a stream as lines.
#include <string>
#include <string_view>

#include "console/backends.h"

namespace orfiles {

bool HeadlessBackend::Shown(MessageLevel level) const {
    switch (verbosity_) {
        case Verbosity::Quiet: return level == MessageLevel::Error;
        case Verbosity::Normal: return level != MessageLevel::Info;
        case Verbosity::Verbose: return true;
    }
    return true;
}

void HeadlessBackend::Message(MessageLevel level, std::string_view text) {
    if (!Shown(level) || out_ == nullptr) return;
    std::string line = context_.empty() ? std::string(text) : context_ + ": " + std::string(text);
    // A message is one line: a line end inside it (from a file name, say) would start another.
    for (char& ch : line)
        if (ch == '\n' || ch == '\r') ch = ' ';
    if (repeats_ > 0 && line == pending_) {
        ++repeats_;
        return;
    }
    Flush();
    pending_ = std::move(line);
    repeats_ = 1;
}

void HeadlessBackend::EnableProgress(std::function<std::string()> progress) {
    ClearProgress();
    progress_ = std::move(progress);
    progressStart_ = progressShown_ = std::chrono::steady_clock::now();
}

void HeadlessBackend::Show(const Screen&) {
    if (!progress_ || out_ == nullptr) return;
    using namespace std::chrono_literals;
    const auto now = std::chrono::steady_clock::now();
    if (now - progressStart_ < 500ms || now - progressShown_ < 100ms) return;
    progressShown_ = now;
    const std::string line = progress_();
    if (line.empty()) return;
    std::fprintf(out_, "\r%s\x1b[K", line.c_str());
    std::fflush(out_);
    progressOnScreen_ = true;
}

void HeadlessBackend::ClearProgress() {
    if (!progressOnScreen_ || out_ == nullptr) return;
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
    progressOnScreen_ = false;
}

void HeadlessBackend::SetContext(std::string_view context) {
    Flush();
    context_ = context;
}

void HeadlessBackend::Flush() {
    if (repeats_ == 0 || out_ == nullptr) return;
    ClearProgress();
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    if (repeats_ > 1) std::fprintf(out_, " (%d times)", repeats_);
    std::fputc('\n', out_);
    std::fflush(out_);
    pending_.clear();
    repeats_ = 0;
}

}  // namespace orfiles
