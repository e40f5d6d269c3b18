// The plain-text imports: a TEXT file as one text entity per line, and an XY-coordinate file
// as lines, curves or marks through its points.
#pragma once

#include <cstdint>
#include <string>

namespace orfiles {

struct Session;

void ReadTextFile(Session& s);
// style 1 straight lines, 2 curves, 3 small squares, 4 small circles; marks are 2 x size.
void ReadXyFile(Session& s, int16_t style, float markSize);
// The driver's entry: the style and the mark size of the translation settings.
void ReadXyCoordinates(Session& s);


}  // namespace orfiles
