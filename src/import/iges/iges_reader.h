// Reader of IGES files (fixed 80-column ASCII), 2-D and 3-D.
#pragma once

namespace orfiles {

struct Session;

// Reads the input file the driver opened into the drawing store, subfigures expanded and
// touching lines joined.
void ReadIgesFile(Session& s);

}  // namespace orfiles
