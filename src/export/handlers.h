// Export handlers on the current-entity record: they break lines, curves, conics and arrowed
// lines down into what the routers can write.
#pragma once

namespace orfiles {

struct Session;

// Lines and every broken-down piece go to the line router through here.
void DrawPolyline(Session& s);
void EmitArrowLine(Session& s);
void EmitArrowHead(Session& s, int markKind, float size);
void EmitCurve(Session& s);
void EmitConic(Session& s);
// The circle or arc of the current entity as a polyline, for outputs that draw only lines.
void ArcStrokes(Session& s);
// The text of the current entity as strokes of the vector font.
void EmitVectorText(Session& s);

}  // namespace orfiles
