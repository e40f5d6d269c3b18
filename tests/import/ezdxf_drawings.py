"""Drawings made by ezdxf for the DXF reader tests, and what ezdxf sees in a DXF file.

    ezdxf_drawings.py write NAME OUT.dxf   writes drawing NAME
    ezdxf_drawings.py dump IN.dxf OUT.txt  lists the primitives of a file, inserts expanded

One primitive per line, coordinates in world space:
    SEG x1 y1 z1 x2 y2 z2          a straight segment (LINE, polyline segment)
    ARC cx cy cz r sx sy sz ex ey ez   counter-clockwise from start to end
    CIRCLE cx cy cz r
    TEXT x y z text                insertion point and string
    FACE x1 y1 z1 ... x4 y4 z4     the four corners of a 3DFACE
    ROW x1 y1 z1 ...               one row of a polygon mesh
"""
import math
import sys

import ezdxf
from ezdxf.math import Vec3, bulge_to_arc


def basic(doc):
    msp = doc.modelspace()
    for i in range(5):
        msp.add_line((i * 3.5, -2.25, 0.5 * i), (i * 3.5 + 1.75, 4.125, -0.5 * i))
    msp.add_line((1e3, -1e3), (1.5e3, 2.5e2))
    msp.add_circle((10, 20), radius=4.5)
    msp.add_circle((-7.25, 3, 1.5), radius=0.75)
    msp.add_arc((5, 5), radius=2, start_angle=30, end_angle=300)
    msp.add_arc((-5, 8), radius=3.5, start_angle=350, end_angle=20)
    msp.add_text("Hello", dxfattribs={"insert": (1, 2), "height": 2.5})
    msp.add_text("Angle", dxfattribs={"insert": (-3, 7.5, 2), "height": 1, "rotation": 30})
    msp.add_point((4, 4))


def polylines(doc):
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    msp.add_polyline2d([(10, 0, 0, 0, 1), (14, 0, 0, 0, 0), (14, 4, 0, 0, -1), (10, 4)],
                       format="xyseb")
    msp.add_polyline2d([(20, 0, 0, 0, 0), (24, 0, 0, 0, 1), (24, 2, 0, 0, 1), (20, 2, 0, 0, -1)],
                       format="xyseb", close=True)
    msp.add_polyline3d([(0, 10, 0), (3, 11, 2), (5, 14, -1), (8, 10, 4)])
    msp.add_polyline3d([(30, 0, 1), (33, 0, 2), (33, 3, 3)], close=True)
    msp.add_polyline2d([(40 + 0.5 * i, math.sin(i / 10.0)) for i in range(450)])


def meshes(doc):
    msp = doc.modelspace()
    open_mesh = msp.add_polymesh(size=(3, 4))
    closed_mesh = msp.add_polymesh(size=(4, 3))
    for m in range(3):
        for n in range(4):
            open_mesh.set_mesh_vertex((m, n), (n * 2.0, m * 1.5, math.cos(m + n)))
    for m in range(4):
        for n in range(3):
            closed_mesh.set_mesh_vertex((m, n), (20 + n * 1.0, m * 2.0, 0.25 * m * n))
    closed_mesh.close(False, True)
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    msp.add_3dface([(5, 5, 0), (7, 5, 0), (6, 7, 2)])
    msp.add_3dface([(9, 0, 0), (10, 0, 0), (10, 1, 0), (10, 1, 0)])


def blocks(doc):
    leaf = doc.blocks.new("LEAF", base_point=(1, 1))
    leaf.add_line((1, 1), (2, 1))
    leaf.add_line((1, 1), (1, 1.5))
    leaf.add_circle((1.5, 1.5), radius=0.25)
    leaf.add_arc((1, 2), radius=0.5, start_angle=0, end_angle=90)
    leaf.add_text("leaf", dxfattribs={"insert": (1.25, 1.25), "height": 0.2})
    branch = doc.blocks.new("BRANCH")
    branch.add_line((0, 0), (0, 5))
    branch.add_blockref("LEAF", (2, 0), dxfattribs={"rotation": 30, "xscale": 1.5,
                                                     "yscale": 1.5, "zscale": 1.5})
    grid = branch.add_blockref("LEAF", (0, 3))
    grid.grid(size=(3, 2), spacing=(1.5, 2))
    msp = doc.modelspace()
    # ezdxf does not scale the spacing of an array nested in a scaled insert, so the inserts
    # of BRANCH keep scale 1.
    msp.add_blockref("BRANCH", (10, 10), dxfattribs={"rotation": 45})
    array = msp.add_blockref("BRANCH", (-20, 0), dxfattribs={"rotation": 90})
    array.grid(size=(2, 2), spacing=(6, 8))
    msp.add_blockref("LEAF", (0, -10), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2,
                                                    "rotation": -60})
    msp.add_line((50, 50), (51, 52))


def modern(doc):
    """Entities of today's programs next to plain ones."""
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_circle((5, 5), radius=2)
    msp.add_lwpolyline([(0, 0), (3, 0, 0.5), (3, 3), (0, 3)], format="xyb", close=True)
    msp.add_mtext("Line one\\PLine two", dxfattribs={"insert": (1, 1), "char_height": 0.5})
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
    msp.add_ellipse((20, 20), major_axis=(5, 0), ratio=0.5)
    msp.add_spline([(0, 0), (1, 2), (3, 1), (5, 4)])
    msp.add_text("plain", dxfattribs={"insert": (7, 7), "height": 1})
    block = doc.blocks.new("B")
    block.add_line((0, 0), (1, 1))
    block.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
    msp.add_blockref("B", (30, 30))
    doc.layers.add("WALLS", color=3)
    msp.add_line((1, 1), (2, 2), dxfattribs={"layer": "WALLS"})


DRAWINGS = {"basic": basic, "polylines": polylines, "meshes": meshes, "blocks": blocks}


def write(name, path):
    if name == "modern":
        doc = ezdxf.new("R2018")
        modern(doc)
    else:
        doc = ezdxf.new("R12")
        DRAWINGS[name](doc)
    doc.saveas(path)


def coords(*points):
    return " ".join(f"{c:.9g}" for p in points for c in Vec3(p))


def polyline_primitives(e):
    if e.is_polygon_mesh:
        m, n = e.dxf.m_count, e.dxf.n_count
        for i in range(m):
            yield "ROW " + coords(*[e.get_mesh_vertex((i, j)).dxf.location for j in range(n)])
        return
    vertices = list(e.vertices)
    points = [Vec3(v.dxf.location) for v in vertices]
    count = len(points) if e.is_closed else len(points) - 1
    for i in range(count):
        start, end = points[i], points[(i + 1) % len(points)]
        bulge = vertices[i].dxf.bulge if e.is_2d_polyline else 0
        if bulge == 0:
            yield "SEG " + coords(start, end)
            continue
        centre, a1, a2, radius = bulge_to_arc(start, end, bulge)
        centre = Vec3(centre.x, centre.y, start.z)
        s = centre + Vec3.from_angle(a1, radius)
        f = centre + Vec3.from_angle(a2, radius)
        yield f"ARC {coords(centre)} {radius:.9g} {coords(s, f)}"


def primitives(e):
    t = e.dxftype()
    if t == "LINE":
        yield "SEG " + coords(e.dxf.start, e.dxf.end)
    elif t == "POINT":
        yield "SEG " + coords(e.dxf.location, e.dxf.location)
    elif t == "CIRCLE":
        yield f"CIRCLE {coords(e.dxf.center)} {e.dxf.radius:.9g}"
    elif t == "ARC":
        yield f"ARC {coords(e.dxf.center)} {e.dxf.radius:.9g} {coords(e.start_point, e.end_point)}"
    elif t == "TEXT":
        yield f"TEXT {coords(e.dxf.insert)} {e.dxf.text}"
    elif t == "3DFACE":
        yield "FACE " + coords(e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3)
    elif t == "POLYLINE":
        yield from polyline_primitives(e)
    elif t == "INSERT":
        for placed in e.multi_insert() if e.mcount > 1 else [e]:
            for v in placed.virtual_entities():
                yield from primitives(v)


def dump(path, out):
    doc = ezdxf.readfile(path)
    with open(out, "w") as f:
        for e in doc.modelspace():
            for p in primitives(e):
                f.write(p + "\n")


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        dump(sys.argv[2], sys.argv[3])
