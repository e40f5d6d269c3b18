// Texts drawn as the strokes of the vector font, for outputs that take no texts of their own.
#pragma once

#include "geometry/geometry.h"

namespace orfiles {

struct Session;

// Where the strokes of a letter go: polylines, circles and arcs (centre, start, end), and
// smooth curves through their points.
struct StrokeSink {
    DrawPiece polyline = nullptr;
    DrawPiece circleArc = nullptr;
    DrawPiece curve = nullptr;
};

// Draws the text entity of the current record with the font in memory. The record's points,
// count and kind are overwritten; its line type is kept. Status 27 for a text without a
// point; otherwise Status stays as it was, a 27 included.
void DrawVectorText(Session& s, const StrokeSink& sink);

}  // namespace orfiles
