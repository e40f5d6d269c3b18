// The five routers: every handler ends in one of them, and they call the emitter of the
// output format.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

using Emitter = void (*)(Session&);

// What one output format writes for each router; nullptr writes nothing.
struct FormatEmitters {
    Emitter line = nullptr;
    Emitter circleArc = nullptr;  // centre, start, end (and a plane point)
    Emitter text = nullptr;
    Emitter face = nullptr;
    Emitter group = nullptr;  // GroupFirst..GroupLast are set
};

FormatEmitters EmittersFor(int16_t outputFormat);
// Routes every router to these emitters until called again with nullptr.
void SetEmitterOverride(Session& s, const FormatEmitters* emitters);

void EmitLine(Session& s);
void EmitCircleArc(Session& s);
void EmitText(Session& s);
void EmitFace(Session& s);
void EmitGroup(Session& s, int16_t headerNumber);

// The wire grid of a group for formats without meshes: every member as a polyline, then a
// polyline through point k of every member.
void EmitWireGrid(Session& s);

}  // namespace orfiles
