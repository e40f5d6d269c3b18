// Putting the terminal back the way the shell had it, on every way out of the program: the
// normal end, exit(), Ctrl-C, kill, hang-up and crashes.
#pragma once

namespace orfiles {

// Installs the signal handlers (a signal the shell told the program to ignore stays ignored)
// and, once per process, the exit handler. Call before curses starts, so that curses leaves
// these signals alone.
void InstallTerminalRestore();
// Curses is running; the mouse's any-motion mode is on when `anyMotion`.
void MarkTerminalActive(bool anyMotion);
// Leaves curses (mouse reports off, cursor shown, the shell's modes back) when it is running.
// Safe to call more than once and from the signal handlers.
void RestoreTerminal();
// Puts the previous signal handlers back.
void RemoveTerminalRestore();
// Whether the program was continued after a stop (Ctrl-Z) since the last call.
bool TakeTerminalResumed();
// Whether a terminal is running now.
bool TerminalActive();

}  // namespace orfiles
