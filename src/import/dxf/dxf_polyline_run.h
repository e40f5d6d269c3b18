// The run of vertices of a polyline (POLYLINE or LWPOLYLINE), handed over one by one: straight
// segments collect in lines of up to 200 points, a bulged segment is an arc of its own, a
// closed polyline gets its closing segment. Vertices of 2-D polylines are in the plane of
// the extrusion and are taken to world coordinates as they are stored.
#pragma once

#include <array>

namespace orfiles {

struct Session;

struct PolylineRun {
    struct Point3 {
        float x = 0, y = 0, z = 0;
    };
    explicit PolylineRun(Session& session) : s(session) {}
    Session& s;
    bool closed = false;
    bool inPlane = true;  // vertices in the plane of the extrusion (not a 3-D polyline)
    int n = 0;
    std::array<Point3, 201> run{};
    bool started = false;
    Point3 first, previous;
    float previousBulge = 0.0f;

    void Vertex(float x, float y, float z, float bulge);
    void Finish();

  private:
    void Segment(const Point3& a, const Point3& b, float bulge);
    void Flush();
    void Arc(const Point3& a, const Point3& b, float bulge);
};

}  // namespace orfiles
