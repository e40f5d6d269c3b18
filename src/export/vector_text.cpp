// Texts as strokes of the vector font, for the outputs that draw only lines.
#include "export/handlers.h"
#include "export/routers.h"
#include "fonts/vector_text.h"
#include "session/session.h"

namespace orfiles {

void EmitVectorText(Session& s) {
    DrawVectorText(s, StrokeSink{DrawPolyline, EmitCircleArc, EmitCurve});
}

}  // namespace orfiles
