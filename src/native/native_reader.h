// Reader of the native drawings of Orrery Draw and Quillform 2-D/3-D.
#pragma once

namespace orfiles {

struct Session;

// Reads the input file the driver opened into the drawing store.
void ReadNativeDrawing(Session& s);

}  // namespace orfiles
