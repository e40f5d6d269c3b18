// The console on a real terminal, through ncursesw: the 80 x 25 cells shown with the code
// page 437 glyphs as their Unicode twins and the attributes as colours, keys and mouse
// reports turned into what the keyboard BIOS and the mouse driver would report.
#pragma once

#include <memory>
#include <string>

#include "console/cp437.h"
#include "console/screen.h"

namespace orfiles {

class TerminalBackend : public ConsoleBackend {
public:
    // nullptr with a message when there is no usable terminal (none, or smaller than 80 x 24).
    static std::unique_ptr<TerminalBackend> Open(std::string& error);
    ~TerminalBackend() override;  // restores the terminal
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    bool KeyWaiting() override;
    BiosKey TakeKey() override;
    MouseDriver* Mouse() override;
    void Show(const Screen& s) override;  // rate-limited
    void BeforeWait(const Screen& s) override;

private:
    TerminalBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orfiles
