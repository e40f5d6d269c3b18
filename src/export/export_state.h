// State the export walk shares with the routers, the geometry and the emitters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orfiles {

struct FormatEmitters;

// Scratch of the geometry helpers: the frame of PlaneFrame and the ellipse of
// EllipsePolyline, valid from the moment a caller sets them until its polyline is drawn.
struct GeometryScratch {
    // Frame angles set by PlaneFrame and used by ToPlane/FromPlane.
    float s1 = 0.0f, c1 = 1.0f, s2 = 0.0f, c2 = 1.0f;
    // Ellipse parameters.
    float cx = 0.0f, cy = 0.0f, cz = 0.0f;
    float a = 0.0f;      // semi-major axis
    float ratio = 1.0f;  // b / a
    float start = 0.0f, end = 0.0f;  // parametric angles, radians
    int16_t clockwise = 0;
    float axisCos = 1.0f, axisSin = 0.0f;
    bool inFrame = false;  // the points go back out of the frame with FromPlane
};

struct ExportState {
    int16_t ExportPass = 0;
    uint8_t CurrentKindLetter = 0;
    float DashPhase = 0.0f;
    int16_t DashIndex = 0;
    std::array<float, 3> Extrusion{0.0f, 0.0f, 1.0f};
    int16_t WriteStatus = 0;
    int16_t SegmentsPerCircle = 40;
    // Set when the walk stopped at an entity it could not write (not by Esc or a write
    // error): the translation is not complete.
    bool MalformedEntity = false;
    GeometryScratch geometry;
    // The DXF name of the layer written last, and its number (-1: none yet).
    int16_t dxfLayer = -1;
    std::string dxfLayerName;
    // When set, the routers call these emitters instead of the output format's (the view
    // extents pass, tests).
    const FormatEmitters* emitterOverride = nullptr;
};

}  // namespace orfiles
