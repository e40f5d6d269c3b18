// Reader of HPGL and HP-GL/2 plot files.
#pragma once

namespace orfiles {

struct Session;

// Reads the input file the driver opened into the drawing store; Status 27 after Esc.
void ReadHpglFile(Session& s);

}  // namespace orfiles
