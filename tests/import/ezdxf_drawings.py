"""Drawings made by ezdxf for the DXF reader tests, and what ezdxf sees in a DXF file.

    ezdxf_drawings.py write NAME OUT.dxf   writes drawing NAME
    ezdxf_drawings.py dump IN.dxf OUT.txt  lists the primitives of a file, inserts expanded

One primitive per line, coordinates in world space:
    SEG x1 y1 z1 x2 y2 z2          a straight segment (LINE, polyline segment)
    ARC cx cy cz r sx sy sz ex ey ez nx ny nz   counter-clockwise about n from start to end
    CIRCLE cx cy cz r nx ny nz
    TEXT x y z text                start of the baseline of a text placed by it
    TEXTSIZE height rotation oblique   of the text before
    ALIGNED x y z h v height text  a text placed by its alignment point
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


def bulges(doc):
    """Bulges of every size and both senses."""
    msp = doc.modelspace()
    for i, b in enumerate([0.1, 0.5, -0.5, 1, -1, 2, -3.5, 0.0414]):
        x = 10 * i
        msp.add_polyline2d([(x, 0, 0, 0, b), (x + 4, 1, 0, 0, 0), (x + 5, 5)], format="xyseb")


def planes(doc):
    """Arcs and circles off the x-y plane and seen from below."""
    msp = doc.modelspace()
    for i, n in enumerate([(1, 0, 0), (0, 1, 0), (0, -1, 0), (2, -2, 1), (0, 0, -1), (-1, 0, 0),
                           (0.3, 0.4, -0.866)]):
        msp.add_arc((3 + i, 2, 1.5 * i), radius=1 + 0.5 * i, start_angle=20, end_angle=250,
                    dxfattribs={"extrusion": n})
        msp.add_circle((-3, i, 2), radius=0.75 + i, dxfattribs={"extrusion": n})


def mirrored(doc):
    """Entities in the plane of (0, 0, -1) and tilted ones, inside and outside blocks."""
    msp = doc.modelspace()
    down = {"extrusion": (0, 0, -1)}
    msp.add_polyline2d([(1, 1, 0, 0, 0.5), (4, 1, 0, 0, 0), (4, 3)], format="xyseb",
                       dxfattribs=down)
    msp.add_solid([(0, 5), (2, 5), (0, 7), (2, 8)], dxfattribs=down)
    msp.add_trace([(5, 5), (7, 5), (5, 7), (7, 7)], dxfattribs={"extrusion": (1, 0, 0)})
    msp.add_arc((2, 2), radius=1, start_angle=0, end_angle=90, dxfattribs=down)
    block = doc.blocks.new("PART")
    block.add_arc((1, 0), radius=1, start_angle=10, end_angle=100)
    block.add_circle((0, 2), radius=0.5)
    block.add_line((0, 0), (2, 1))
    block.add_arc((0, 0), radius=2, start_angle=200, end_angle=300, dxfattribs=down)
    msp.add_blockref("PART", (20, 0), dxfattribs={"xscale": -1})
    msp.add_blockref("PART", (30, 0), dxfattribs={"yscale": -2, "xscale": 2, "rotation": 30})
    msp.add_blockref("PART", (40, 0), dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_blockref("PART", (50, 0, 3), dxfattribs={"extrusion": (0, 1, 1)})


def texts(doc):
    """Texts by each justification."""
    msp = doc.modelspace()
    left = msp.add_text("left", dxfattribs={"insert": (1, 2), "height": 2, "rotation": 20})
    left.dxf.align_point = (1, 2)
    msp.add_text("slant", dxfattribs={"insert": (0, 10), "height": 1.5, "oblique": 15})
    for i, (h, v) in enumerate([(1, 0), (2, 0), (1, 2), (2, 3), (0, 1), (4, 0)]):
        t = msp.add_text(f"T{i}", dxfattribs={"insert": (0, 0), "height": 1,
                                              "halign": h, "valign": v})
        t.dxf.align_point = (10, 5 * i)


def attributes(doc):
    block = doc.blocks.new("TAGGED")
    block.add_line((0, 0), (4, 0))
    block.add_attdef("NAME", (0, 1), dxfattribs={"height": 0.5})
    ref = doc.modelspace().add_blockref("TAGGED", (10, 10))
    ref.add_attrib("NAME", "valve", (10, 11), dxfattribs={"height": 0.5, "rotation": 0})


def triangles(doc):
    msp = doc.modelspace()
    msp.add_3dface([(0, 0, 0), (4, 0, 0), (0, 3, 1), (0, 3, 1)])
    msp.add_solid([(10, 0), (14, 0), (12, 3), (12, 3)])
    msp.add_3dface([(20, 0, 0), (24, 0, 0), (24, 4, 2), (20, 4, 2)])


DRAWINGS = {"basic": basic, "polylines": polylines, "meshes": meshes, "blocks": blocks,
            "bulges": bulges, "planes": planes, "mirrored": mirrored, "texts": texts,
            "attributes": attributes, "triangles": triangles}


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
    ocs = e.ocs() if e.is_2d_polyline else None
    normal = Vec3(e.dxf.extrusion).normalize() if ocs else Vec3(0, 0, 1)
    wcs = ocs.to_wcs if ocs else (lambda p: p)
    count = len(points) if e.is_closed else len(points) - 1
    for i in range(count):
        start, end = points[i], points[(i + 1) % len(points)]
        bulge = vertices[i].dxf.bulge if e.is_2d_polyline else 0
        if bulge == 0:
            yield "SEG " + coords(wcs(start), wcs(end))
            continue
        centre, a1, a2, radius = bulge_to_arc(start, end, bulge)
        centre = Vec3(centre.x, centre.y, start.z)
        s = centre + Vec3.from_angle(a1, radius)
        f = centre + Vec3.from_angle(a2, radius)
        yield f"ARC {coords(wcs(centre))} {radius:.9g} {coords(wcs(s), wcs(f))} {coords(normal)}"


def primitives(e):
    t = e.dxftype()
    if t == "LINE":
        yield "SEG " + coords(e.dxf.start, e.dxf.end)
    elif t == "POINT":
        yield "SEG " + coords(e.dxf.location, e.dxf.location)
    elif t == "CIRCLE":
        ocs = e.ocs()
        yield (f"CIRCLE {coords(ocs.to_wcs(e.dxf.center))} {e.dxf.radius:.9g} "
               f"{coords(Vec3(e.dxf.extrusion).normalize())}")
    elif t == "ARC":
        ocs = e.ocs()
        yield (f"ARC {coords(ocs.to_wcs(e.dxf.center))} {e.dxf.radius:.9g} "
               f"{coords(e.start_point, e.end_point)} {coords(Vec3(e.dxf.extrusion).normalize())}")
    elif t in ("TEXT", "ATTRIB"):
        yield from text_primitives(e)
    elif t in ("3DFACE", "SOLID", "TRACE"):
        # ezdxf gives the corners of solids and traces in outline order.
        corners = list(e.wcs_vertices()) if t != "3DFACE" else [e.dxf.vtx0, e.dxf.vtx1,
                                                                 e.dxf.vtx2, e.dxf.vtx3]
        yield "FACE " + coords(*distinct_corners(corners))
    elif t == "POLYLINE":
        yield from polyline_primitives(e)
    elif t == "INSERT":
        for placed in e.multi_insert() if e.mcount > 1 else [e]:
            for v in placed.virtual_entities():
                yield from primitives(v)
        for a in e.attribs:
            yield from primitives(a)


def distinct_corners(corners):
    """A corner given twice over is one corner."""
    kept = []
    for c in corners:
        c = Vec3(c)
        if not kept or not c.isclose(kept[-1], abs_tol=1e-9):
            kept.append(c)
    if len(kept) > 1 and kept[-1].isclose(kept[0], abs_tol=1e-9):
        kept.pop()
    return kept


def text_primitives(e):
    """The start of the baseline, its direction and the height of a text; for a text
    placed by its alignment point, that point, its justification and the height."""
    d = e.dxf
    h, v = d.get("halign", 0), d.get("valign", 0)
    ocs = e.ocs()
    if (h, v) == (0, 0) or h in (3, 5):
        p = ocs.to_wcs(d.insert)
        yield f"TEXT {coords(p)} {d.text}"
        yield f"TEXTSIZE {d.height:.9g} {d.get('rotation', 0):.9g} {d.get('oblique', 0):.9g}"
    else:
        yield f"ALIGNED {coords(ocs.to_wcs(d.align_point))} {h} {v} {d.height:.9g} {d.text}"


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
