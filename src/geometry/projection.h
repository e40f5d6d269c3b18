// The 3-D view projection shared by the plotter, the PostScript writer and the view extents.
#pragma once

namespace orfiles {

struct Session;

// Computes the sines and cosines of the two view angles for the projection.
void ComputeViewSines(Session& s);
void ProjectPoint(const Session& s, float x, float y, float z, float& X, float& Y, float& Z);

}  // namespace orfiles
