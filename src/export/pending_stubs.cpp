// Temporary weak stand-ins while the geometry and DXF writer land; removed once they do.
#include "control/session.h"
#include "export/arc_polylines.h"
#include "export/dxf/dxf_writer.h"
#include "export/geometry.h"

namespace orfiles {

[[gnu::weak]] void WriteDxfDrawing(Session&) {}
[[gnu::weak]] void DxfLine(Session&) {}
[[gnu::weak]] void DxfCircleArc(Session&) {}
[[gnu::weak]] void DxfText(Session&) {}
[[gnu::weak]] void DxfFace(Session&) {}
[[gnu::weak]] void DxfGroup(Session&) {}

}  // namespace orfiles
