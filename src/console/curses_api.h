// ncursesw with its wide-character functions and without the pseudo-function macros (move,
// clear, erase, timeout, ...) that would clash with the standard library.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#include <ncursesw/curses.h>
