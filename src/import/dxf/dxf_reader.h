// Reader of ASCII DXF drawings (2-D and 3-D).
#pragma once

namespace orfiles {

struct Session;

// Reads the input file the driver opened into the drawing store, block inserts expanded.
void ReadDxfFile(Session& s);
// Forgets the layers, blocks and REPEAT groups of the file read before.
void ResetDxfReader(Session& s);

}  // namespace orfiles
