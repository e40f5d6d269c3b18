// The terminal restored from anywhere: the handlers only touch lock-free atomics, write(2)
// and endwin(), the accepted practice for leaving curses from a signal handler.
#include "console/terminal_restore.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "console/curses_api.h"

namespace orfiles {

namespace {

// The signals that end the program and would leave the terminal in curses mode, and SIGCONT,
// after which the any-motion mode has to be switched on again.
constexpr std::array<int, 10> kHandledSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                              SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGCONT};
constexpr std::string_view kAnyMotionOff = "\033[?1003l";

struct RestoreState {
    std::atomic<bool> active{false};
    std::atomic<bool> anyMotion{false};
    std::atomic<bool> resumed{false};
    bool exitHandlerSet = false;
    bool installed = false;
    std::array<struct sigaction, kHandledSignals.size()> previous{};
};

// One per process, like the terminal itself.
RestoreState& State() {
    static RestoreState state;
    return state;
}

void OnSignal(int sig) {
    if (sig == SIGCONT) {
        State().resumed.store(true);
        return;
    }
    RestoreTerminal();
    // Now the signal's own action: end the program (and dump core for the crashes).
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnExit() {
    RestoreTerminal();
}

}  // namespace

void InstallTerminalRestore() {
    RestoreState& state = State();
    if (!state.exitHandlerSet) {
        state.exitHandlerSet = std::atexit(OnExit) == 0;
    }
    if (state.installed) return;
    for (size_t i = 0; i < kHandledSignals.size(); ++i) {
        struct sigaction& previous = state.previous[i];
        sigaction(kHandledSignals[i], nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kHandledSignals[i], &action, nullptr);
    }
    state.installed = true;
}

void MarkTerminalActive(bool anyMotion) {
    State().anyMotion.store(anyMotion);
    State().active.store(true);
}

void RestoreTerminal() {
    RestoreState& state = State();
    if (!state.active.exchange(false)) return;
    if (state.anyMotion.load()) {
        if (write(STDOUT_FILENO, kAnyMotionOff.data(), kAnyMotionOff.size()) < 0) {
            // nothing more can be done for a terminal that is gone
        }
    }
    endwin();  // also shows the cursor again and ends the other mouse modes
}

void RemoveTerminalRestore() {
    RestoreState& state = State();
    if (!state.installed) return;
    for (size_t i = 0; i < kHandledSignals.size(); ++i) {
        sigaction(kHandledSignals[i], &state.previous[i], nullptr);
    }
    state.installed = false;
}

bool TakeTerminalResumed() {
    return State().resumed.exchange(false);
}

bool TerminalActive() {
    return State().active.load();
}

}  // namespace orfiles
