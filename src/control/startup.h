// Everything the program does once before the first menu.
#pragma once

namespace orfiles {

struct Session;

// Notes the start directory, resets the mouse, frees expanded memory left by an earlier run,
// reads the set-up file, sizes the drawing store and loads the default font. False when
// there is not enough memory: the program must end.
bool StartUp(Session& s);
// Reads the set-up file (ODW1.SYS, else QUIL1.SYS); false when there is none.
bool ReadSetupFile(Session& s);

}  // namespace orfiles
