// The pieces of the HPGL reader: the character stream, the pen and its strokes, polygons,
// arcs, settings and labels. Coordinates are user units unless a name says otherwise.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

// Character classes of the command reader.
namespace hpgl_class {
constexpr int16_t Letter = 1, Digit = 2, Separator = 3, Semicolon = 4, Terminator = 5,
                  Other = 6, End = 7, Sign = 8, Escape = 9;
}

// The character stream.
void StartHpglInput(Session& s);
void NextHpglChar(Session& s);
void SkipDeviceControl(Session& s);
// A comment (CO "..."): its quoted text is passed over.
void SkipComment(Session& s);
// A number token as HP-GL/2 holds it: clamped to +-2^30; not a number gives 0.
float HpglNumber(const char* text, int length, bool overflow);
// A parameter rounded to the nearest integer (parameters are already clamped).
int32_t RoundParam(float v);

// Start of an import and the commands that reset the state.
void StartHpglImport(Session& s);
void InitializePlotter(Session& s);  // IN
void SetDefaults(Session& s);        // DF

// Strokes.
void ToDrawing(const Session& s, float x, float y, float& ox, float& oy);
bool Mirrored(const Session& s);
// Stores the path (pathX/pathY, pathCount) as one entity. Unless forced, nothing is stored
// while the pen is up or polygon mode is on.
void StoreStroke(Session& s, int16_t kindCode, bool forced);
// Ends the pen-down stroke being joined: it is stored as one Line.
void FlushJoin(Session& s);
// Moves the pen to (x, y) with its present state: a pen-down move extends the joined
// stroke or the polygon; in symbol mode the mark is drawn there.
void MovePen(Session& s, float x, float y, bool mark = true);
// The coordinate pairs of the current parameters, for PA, PD, PR and PU.
void PlotPairs(Session& s);
void StoreLine(Session& s, const float* x, const float* y, int count);  // in pieces of 200

// Polygons.
void PolygonPoint(Session& s, float x, float y, bool down);
void ClosePolygonPart(Session& s);
void PolygonModeCommand(Session& s);  // PM
void EdgePolygon(Session& s);         // EP
void FillPolygon(Session& s);         // FP
void FillPatternName(Session& s);

// Arcs, circles, wedges, rectangles and curves.
void ArcCommand(Session& s, bool relative);         // AA, AR
void ThreePointArc(Session& s, bool relative);      // AT, RT
void CircleCommand(Session& s);                     // CI
void WedgeCommand(Session& s, bool filled);         // EW, WG
void RectangleCommand(Session& s, bool relative, bool filled);  // EA, ER, RA, RR
void BezierCommand(Session& s, bool relative);      // BZ, BR

// Settings.
void InputPoints(Session& s);  // IP
void ScaleCommand(Session& s);  // SC
void RotateCommand(Session& s);  // RO
void LineTypeCommand(Session& s);  // LT
void SelectPen(Session& s);        // SP
void FillTypeCommand(Session& s);  // FT
void TickLength(Session& s);       // TL
void Tick(Session& s, bool xTick);  // XT, YT
void ChordTolerance(Session& s);   // CT

// Labels.
void LabelGeometry(Session& s);
void StoreLabelPiece(Session& s);
void LabelLineFeed(Session& s);
void DrawSymbol(Session& s);
void DirectionCommand(Session& s, bool relative);  // DI, DR
void SizeCommand(Session& s, bool relative);       // SI, SR
void SlantCommand(Session& s);                     // SL
void LabelOriginCommand(Session& s);               // LO
void CharacterPlot(Session& s);                    // CP
void UserCharacter(Session& s);                    // UC

// Encoded polylines (PE), read from the stream.
void ReadEncodedPolyline(Session& s);

}  // namespace orfiles
