// The console on a real terminal through ncursesw. The program's 80 x 25 cells are drawn
// centred on the terminal (one row short on a terminal of 24 rows), keys are queued as
// keyboard BIOS pairs and mouse reports feed the mouse driver's state.
#include "console/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>

#include "console/curses_api.h"
#include "console/terminal_mapping.h"
#include "console/terminal_restore.h"

namespace orfiles {

namespace {

using Clock = std::chrono::steady_clock;

// Show comes with every keyboard poll, during a translation once per entity.
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
// Esc alone is told from the start of a key's escape sequence by this pause.
constexpr int kEscDelayMs = 25;
// How long a blocking key wait sleeps between looks at a resume or a lost terminal.
constexpr int kBlockingWaitMs = 100;
// A dialog polling keys and mouse in a loop waits this long for input per round.
constexpr int kIdleWaitMs = 5;
// Non-blocking polls between two checks for a hung-up terminal.
constexpr int kHangupCheckEvery = 64;
// The BIOS keyboard buffer holds 15 keys; more typed-ahead input waits in the terminal.
constexpr size_t kKeyLimit = 15;
// Mouse reports waiting for the program to look at the mouse; beyond this, new presses and
// releases are dropped (movement is merged and never fills it).
constexpr size_t kMouseReportLimit = 64;
// The xterm mode that reports movement without a button held.
constexpr std::string_view kAnyMotionOn = "\033[?1003h";
// The driver's pointer: the program's text pointer XORs the attribute with 77h; the default
// one also masks it with 77h first.
constexpr uint8_t kPointerMask = 0x77;

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0);
}

// Wide characters need the locale's character type; only that part of the locale is taken,
// so that numbers written to the output files keep their decimal point.
bool SetUpLocale() {
    std::setlocale(LC_CTYPE, "");
    if (LocaleIsUtf8()) return true;
    // No locale set at all: terminals speak UTF-8 all the same nowadays.
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "ANSI_X3.4-1968") == 0 &&
        std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
        return LocaleIsUtf8();
    }
    return false;
}

std::string TooSmallMessage(int columns, int rows) {
    return "The terminal has " + std::to_string(columns) + " x " + std::to_string(rows) +
           " characters; orfiles needs at least " + std::to_string(kScreenCols) + " x " +
           std::to_string(kMinTerminalRows) + ".";
}

// Straight to the terminal, after what curses has buffered.
void SendToTerminal(std::string_view text) {
    wrefresh(stdscr);
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0) {
        // a terminal that is gone is noticed by the next read
    }
}

bool TerminalHungUp() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The terminal is gone: end the way a hang-up ends the program.
[[noreturn]] void LostTerminal() {
    RestoreTerminal();
    std::signal(SIGHUP, SIG_DFL);
    std::raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

}  // namespace

struct TerminalBackend::Impl {
    SCREEN* term = nullptr;
    bool unicode = true;
    ColourDepth depth = ColourDepth::kNone;
    std::array<short, 256> pairs{};  // by foreground * 16 + background; 0 = none yet
    int nextPair = 1;

    std::deque<BiosKey> keys;
    MouseDriver driver;
    MouseTracker tracker;
    std::deque<MouseReport> mouseReports;  // not yet handed to the driver
    bool mouseAsked = false;               // the mouse was read since the last key poll
    bool lastPollEmpty = false;
    bool pointerMoved = false;
    int emptyReads = 0;

    Screen screen;  // the program's screen as last handed over
    std::array<Cell, kScreenRows * kScreenCols> drawn{};
    bool drawnValid = false;
    int cursorRow = -1, cursorCol = -1;
    int cursorVisible = -1;  // as last given to curs_set
    Clock::time_point lastDraw{};
    bool drawnOnce = false;
    bool tooSmall = false;
    int rows = kScreenRows, columns = kScreenCols;  // of the terminal
    TerminalLayout layout;                          // as last drawn

    void ReadInput(int firstWaitMs);
    void QueueMouseReport(const MouseReport& report);
    void ApplyMouseReports(bool oneButtonChange);
    void HandleKeyCode(int code);
    void Push(std::optional<BiosKey> key);
    void OnResize();
    void Resume();
    void Draw();
    bool SetCursorVisible(bool visible);
    bool PointerCell(int& row, int& column) const;
    cchar_t CellChar(Cell cell);
    short PairFor(short fg, short bg);
};

void TerminalBackend::Impl::ReadInput(int firstWaitMs) {
    if (TakeTerminalResumed()) Resume();
    int wait = firstWaitMs;
    bool any = false;
    while (keys.size() < kKeyLimit) {
        wtimeout(stdscr, wait);
        wint_t ch = 0;
        const int got = wget_wch(stdscr, &ch);
        if (got == ERR) break;
        any = true;
        wait = 0;
        if (got == KEY_CODE_YES) {
            HandleKeyCode(static_cast<int>(ch));
        } else if (ch == 27) {
            // Esc with a character right behind it is Alt and that character: taken as Esc,
            // Alt+F would leave the menus.
            wtimeout(stdscr, 0);
            wint_t next = 0;
            const int more = wget_wch(stdscr, &next);
            if (more == OK && next != 27 && AltKeyFromChar(static_cast<char32_t>(next))) {
                Push(AltKeyFromChar(static_cast<char32_t>(next)));
            } else {
                Push(KeyFromChar(27));
                if (more == KEY_CODE_YES) HandleKeyCode(static_cast<int>(next));
                if (more == OK) Push(KeyFromChar(static_cast<char32_t>(next)));
            }
        } else {
            Push(KeyFromChar(static_cast<char32_t>(ch)));
        }
    }
    if (any) {
        emptyReads = 0;
    } else if (firstWaitMs > 0 || ++emptyReads >= kHangupCheckEvery) {
        emptyReads = 0;
        if (TerminalHungUp()) LostTerminal();
    }
}

void TerminalBackend::Impl::HandleKeyCode(int code) {
    if (code == KEY_RESIZE) {
        OnResize();
        return;
    }
    if (code == KEY_MOUSE) {
        MEVENT event{};
        if (getmouse(&event) != OK || tooSmall) return;
        int row = 0, column = 0;
        ScreenCellOf(layout, event.y, event.x, row, column);
        QueueMouseReport(ReportFromCurses(column, row, static_cast<uint32_t>(event.bstate)));
        return;
    }
    std::optional<BiosKey> key = KeyFromCursesCode(code);
    if (!key && code > KEY_MAX) {  // keys the terminal description adds, such as Ctrl+Left
        if (const char* name = keyname(code)) key = KeyFromExtendedName(name);
    }
    Push(key);
}

namespace {

bool ChangesButtons(const MouseReport& report) {
    return std::any_of(report.buttons.begin(), report.buttons.end(),
                       [](ButtonChange c) { return c != ButtonChange::kNone; });
}

}  // namespace

void TerminalBackend::Impl::QueueMouseReport(const MouseReport& report) {
    // Curses makes a click of a press and a release that came together; the program sees the
    // press and then the release.
    int clicks = 0;
    for (const ButtonChange c : report.buttons) {
        if (c >= ButtonChange::kClicked) {
            clicks = std::max(clicks,
                              1 + static_cast<int>(c) - static_cast<int>(ButtonChange::kClicked));
        }
    }
    if (clicks > 0) {
        MouseReport down = report, up = report;
        for (size_t i = 0; i < report.buttons.size(); ++i) {
            const bool click = report.buttons[i] >= ButtonChange::kClicked;
            down.buttons[i] = click ? ButtonChange::kPressed : report.buttons[i];
            up.buttons[i] = click ? ButtonChange::kReleased : ButtonChange::kNone;
        }
        for (int k = 0; k < clicks; ++k) {
            QueueMouseReport(down);
            QueueMouseReport(up);
            for (size_t i = 0; i < down.buttons.size(); ++i) {
                if (report.buttons[i] < ButtonChange::kClicked)
                    down.buttons[i] = ButtonChange::kNone;
            }
        }
        return;
    }
    // Movement alone: only where the pointer ends matters, the motion follows from it.
    if (!ChangesButtons(report) && !mouseReports.empty() && !ChangesButtons(mouseReports.back())) {
        mouseReports.back() = report;
        return;
    }
    if (mouseReports.size() < kMouseReportLimit) mouseReports.push_back(report);
}

// The program sees the buttons as they are when it looks: a quick click, press and release in
// one read of the terminal, would pass unseen. So while the program polls the mouse it gets
// one change of the buttons per look.
void TerminalBackend::Impl::ApplyMouseReports(bool oneButtonChange) {
    while (!mouseReports.empty()) {
        const MouseReport report = mouseReports.front();
        mouseReports.pop_front();
        ApplyMouseReport(report, tracker, driver);
        pointerMoved = true;
        if (oneButtonChange && ChangesButtons(report)) break;
    }
}

void TerminalBackend::Impl::Push(std::optional<BiosKey> key) {
    // Keys typed while the screen cannot be seen are not taken.
    if (key && !tooSmall) keys.push_back(*key);
}

void TerminalBackend::Impl::OnResize() {
    rows = getmaxy(stdscr);
    columns = getmaxx(stdscr);
    werase(stdscr);
    drawnValid = false;
    tooSmall = rows < kMinTerminalRows || columns < kScreenCols;
    if (!tooSmall) {
        Draw();  // all of it again
        return;
    }
    SetCursorVisible(false);
    const std::string message = TooSmallMessage(columns, rows) + " Please make it larger.";
    mvwaddnstr(stdscr, 0, 0, message.c_str(), -1);
    wrefresh(stdscr);
}

void TerminalBackend::Impl::Resume() {
    // Curses put its modes back after the stop; the any-motion mode it does not know about.
    if (driver.installed) {
        mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
        SendToTerminal(kAnyMotionOn);
    }
    clearok(curscr, TRUE);
    drawnValid = false;
    cursorVisible = -1;
    Draw();
}

bool TerminalBackend::Impl::SetCursorVisible(bool visible) {
    if (cursorVisible == (visible ? 1 : 0)) return false;
    curs_set(visible ? 1 : 0);
    cursorVisible = visible ? 1 : 0;
    return true;
}

bool TerminalBackend::Impl::PointerCell(int& row, int& column) const {
    const MouseDriver& m = driver;
    if (!m.installed || m.hideCount != 0) return false;
    if (m.excluding && m.x >= m.excludeLeft && m.x <= m.excludeRight && m.y >= m.excludeTop &&
        m.y <= m.excludeBottom) {
        return false;
    }
    column = std::clamp(m.x / 8, 0, kScreenCols - 1);
    row = std::clamp(m.y / 8, 0, kScreenRows - 1);
    return true;
}

short TerminalBackend::Impl::PairFor(short fg, short bg) {
    const size_t index = static_cast<size_t>((fg & 15) * 16 + (bg & 15));
    if (pairs[index] != 0) return pairs[index];
    // Pairs are made as the attributes turn up; when the terminal has no more, the default
    // colours have to do.
    if (nextPair >= COLOR_PAIRS || nextPair > SHRT_MAX) return 0;
    if (init_pair(static_cast<short>(nextPair), fg, bg) == ERR) return 0;
    pairs[index] = static_cast<short>(nextPair++);
    return pairs[index];
}

cchar_t TerminalBackend::Impl::CellChar(Cell cell) {
    const CellStyle style = StyleOfAttr(cell.attr, depth);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.reverse) attrs |= A_REVERSE;
    const short pair = depth == ColourDepth::kNone ? 0 : PairFor(style.fg, style.bg);
    const std::array<wchar_t, 2> text{
        unicode ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
                : static_cast<wchar_t>(static_cast<unsigned char>(AsciiStandIn(cell.ch))),
        L'\0'};
    cchar_t out{};
    setcchar(&out, text.data(), attrs, pair, nullptr);
    return out;
}

void TerminalBackend::Impl::Draw() {
    lastDraw = Clock::now();
    drawnOnce = true;
    pointerMoved = false;
    if (tooSmall) return;

    // A new place on the terminal: everything is drawn again there.
    const TerminalLayout now = LayoutFor(rows, columns, screen, layout.hidden);
    if (!(now == layout)) {
        layout = now;
        werase(stdscr);
        drawnValid = false;
        cursorRow = cursorCol = -1;
    }

    std::array<Cell, kScreenRows* kScreenCols> shown = screen.cells;
    int pointerRow = 0, pointerColumn = 0;
    if (PointerCell(pointerRow, pointerColumn)) {
        Cell& cell = shown[static_cast<size_t>(pointerRow * kScreenCols + pointerColumn)];
        const uint8_t kept = driver.textPointer ? cell.attr : cell.attr & kPointerMask;
        cell.attr = static_cast<uint8_t>(kept ^ kPointerMask);
    }

    // Only the cells that changed go out, a run of them per call.
    bool changed = false;
    std::array<cchar_t, kScreenCols> run{};
    for (int row = 0; row < kScreenRows; ++row) {
        const int terminalRow = TerminalRowOf(layout, row);
        if (terminalRow < 0) continue;
        int column = 0;
        while (column < kScreenCols) {
            const auto same = [&](int c) {
                const size_t i = static_cast<size_t>(row * kScreenCols + c);
                return drawnValid && shown[i] == drawn[i];
            };
            if (same(column)) {
                ++column;
                continue;
            }
            const int start = column;
            int length = 0;
            while (column < kScreenCols && !same(column)) {
                run[static_cast<size_t>(length++)] =
                    CellChar(shown[static_cast<size_t>(row * kScreenCols + column)]);
                ++column;
            }
            mvwadd_wchnstr(stdscr, terminalRow, layout.left + start, run.data(), length);
            changed = true;
        }
    }
    drawn = shown;
    drawnValid = true;

    const int row = TerminalRowOf(layout, std::clamp<int>(screen.row, 0, kScreenRows - 1));
    const int column = layout.left + std::clamp<int>(screen.col, 0, kScreenCols - 1);
    changed |= SetCursorVisible(screen.cursorShown && row >= 0);
    if (screen.cursorShown && row >= 0 && (changed || row != cursorRow || column != cursorCol)) {
        wmove(stdscr, row, column);
        cursorRow = row;
        cursorCol = column;
        changed = true;
    }
    if (changed) wrefresh(stdscr);
}

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<TerminalBackend> TerminalBackend::Open(std::string& error) {
    if (TerminalActive()) {
        error = "The terminal is already in use.";
        return nullptr;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        error = "The screen needs a terminal: standard input and output are not one.";
        return nullptr;
    }
    const bool unicode = SetUpLocale();
    InstallTerminalRestore();  // before curses, which then leaves these signals to us
    SCREEN* term = newterm(nullptr, stdout, stdin);
    if (term == nullptr) {
        RemoveTerminalRestore();
        const char* type = std::getenv("TERM");
        error =
            "The terminal type \"" + std::string(type != nullptr ? type : "") + "\" is not known.";
        return nullptr;
    }
    set_term(term);
    const int rows = getmaxy(stdscr);
    const int columns = getmaxx(stdscr);
    const char* placeCursor = tigetstr("cup");
    const bool addressable = placeCursor != nullptr && placeCursor != reinterpret_cast<char*>(-1);
    if (!addressable || rows < kMinTerminalRows || columns < kScreenCols) {
        endwin();
        delscreen(term);
        RemoveTerminalRestore();
        error = addressable ? TooSmallMessage(columns, rows)
                            : "The terminal cannot place its cursor on the screen.";
        return nullptr;
    }

    std::unique_ptr<TerminalBackend> backend(new TerminalBackend());
    Impl& impl = *backend->impl_;
    impl.term = term;
    impl.unicode = unicode;
    impl.rows = rows;
    impl.columns = columns;
    cbreak();  // not raw: Ctrl-C stays an interrupt
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(kEscDelayMs);
    if (has_colors() && start_color() == OK) {
        impl.depth = COLORS >= 16 ? ColourDepth::k16 : ColourDepth::k8;
    }

    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);  // presses and releases as they come, no waiting for clicks
    const bool mouse = has_mouse();
    MouseDriver& driver = impl.driver;
    driver.installed = driver.present = mouse;
    driver.buttonCount = 2;
    driver.x = kScreenCols / 2 * 8;  // the driver starts with the pointer in the middle
    driver.y = kScreenRows / 2 * 8 + 4;
    if (mouse) SendToTerminal(kAnyMotionOn);
    MarkTerminalActive(mouse);

    werase(stdscr);
    impl.Draw();
    return backend;
}

TerminalBackend::~TerminalBackend() {
    if (impl_ == nullptr || impl_->term == nullptr) return;
    RestoreTerminal();
    delscreen(impl_->term);
    RemoveTerminalRestore();
}

bool TerminalBackend::KeyWaiting() {
    Impl& impl = *impl_;
    // A dialog that reads the mouse between key polls is waiting for the user: let it sleep
    // a little instead of spinning. A translation polls keys alone and never waits here.
    const int wait = impl.lastPollEmpty && impl.mouseAsked ? kIdleWaitMs : 0;
    impl.mouseAsked = false;
    impl.ReadInput(wait);
    impl.lastPollEmpty = impl.keys.empty();
    return !impl.keys.empty();
}

BiosKey TerminalBackend::TakeKey() {
    Impl& impl = *impl_;
    while (impl.keys.empty()) {
        impl.ReadInput(kBlockingWaitMs);
        impl.ApplyMouseReports(false);  // nobody watches the buttons while waiting for a key
        if (impl.pointerMoved) impl.Draw();
    }
    const BiosKey key = impl.keys.front();
    impl.keys.pop_front();
    return key;
}

MouseDriver* TerminalBackend::Mouse() {
    Impl& impl = *impl_;
    if (!impl.driver.installed) return nullptr;
    impl.ReadInput(0);
    impl.ApplyMouseReports(true);
    impl.mouseAsked = true;
    return &impl.driver;
}

void TerminalBackend::Show(const Screen& s) {
    Impl& impl = *impl_;
    if (impl.drawnOnce && Clock::now() - impl.lastDraw < kRedrawInterval) return;
    impl.screen = s;
    impl.Draw();
}

void TerminalBackend::BeforeWait(const Screen& s) {
    impl_->screen = s;
    impl_->Draw();
}

}  // namespace orfiles
