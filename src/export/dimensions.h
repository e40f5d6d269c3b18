// Linear, angular and radial dimensions: their lines, arrows and value texts.
#pragma once

namespace orfiles {

struct Session;

void EmitLinearDimension(Session& s);
void EmitAngularDimension(Session& s);
void EmitRadialDimension(Session& s);

}  // namespace orfiles
