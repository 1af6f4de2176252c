// The one way this program includes ncursesw: wide-character functions on, and the
// library's function-like macros (clear, erase, move, scroll, timeout ...) off, so they
// cannot rewrite our own method names.  Include this only from .cpp files.
#pragma once

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
