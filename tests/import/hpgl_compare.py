"""Compares the drawing orfiles made of a plot file with another rendering of it.

  hpgl_compare.py geometry OURS.dxf THEIRS.dxf
      Every line, polyline, arc and circle of both drawings (texts aside), one drawing
      brought onto the other by one scale and one shift (from their extents); every point of
      each drawing must lie within 0.5% of the diagonal of the other's strokes.
  hpgl_compare.py labels OURS.dxf PLOT.hpgl
      The labels of a gnuplot plot ("PA x,y;" then "LB text" and ETX): each must be a TEXT of
      OURS with the same string, placed at the label's point (the plot's pen-down moves
      brought onto OURS' strokes by their extents, in x and y apart as user units are).
  hpgl_compare.py encode PLOT.hpgl OUT.hpgl
      Rewrites the pen moves of a gnuplot plot as encoded polylines (PE), 8-bit and 7-bit
      alternately, labels kept, so that the same drawing can be compared through them.
Prints what it found; exit status 1 when the drawings disagree."""
import math
import re
import sys

import ezdxf
import numpy as np

TOLERANCE = 0.005


def strokes(path):
    """Polylines (lists of (x, y)) of every drawn entity of the model space."""
    doc = ezdxf.readfile(path)
    out = []
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "LINE":
            out.append([tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]])
        elif t == "POLYLINE":
            pts = [tuple(v.dxf.location)[:2] for v in e.vertices]
            if e.is_closed and pts:
                pts.append(pts[0])
            out.append(pts)
        elif t == "LWPOLYLINE":
            pts = [tuple(p)[:2] for p in e.get_points("xy")]
            if e.closed and pts:
                pts.append(pts[0])
            out.append(pts)
        elif t in ("ARC", "CIRCLE", "ELLIPSE"):
            out.append([tuple(p)[:2] for p in e.flattening(0.01)])
    return [s for s in out if s]


def texts(path):
    doc = ezdxf.readfile(path)
    return [(e.dxf.text, tuple(e.dxf.insert)[:2]) for e in doc.modelspace().query("TEXT")]


def extent(polylines):
    pts = np.array([p for s in polylines for p in s], dtype=float)
    return pts.min(axis=0), pts.max(axis=0)


def fit(src, dst):
    """Scale and shift that bring the extents of src onto those of dst."""
    (a0, a1), (b0, b1) = extent(src), extent(dst)
    da, db = a1 - a0, b1 - b0
    scale = math.hypot(*db) / math.hypot(*da)
    shift = (b0 + b1) / 2 - scale * (a0 + a1) / 2
    return scale, shift


def fit_axes(src, dst):
    """Scale and shift for x and y apart: a plot's user units may be scaled unevenly."""
    (a0, a1), (b0, b1) = extent(src), extent(dst)
    scale = (b1 - b0) / (a1 - a0)
    return scale, b0 - scale * a0


def dense(polylines, step):
    pts = []
    for s in polylines:
        if len(s) == 1:
            pts.append(s[0])
        for (x0, y0), (x1, y1) in zip(s, s[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step) + 1)
            for k in range(n + 1):
                pts.append((x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n))
    return np.array(pts, dtype=float)


class Grid:
    def __init__(self, points, cell):
        self.cell = cell
        self.cells = {}
        for p in points:
            self.cells.setdefault((int(p[0] // cell), int(p[1] // cell)), []).append(p)

    def nearest(self, p):
        cx, cy = int(p[0] // self.cell), int(p[1] // self.cell)
        best = math.inf
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                for q in self.cells.get((cx + i, cy + j), ()):
                    best = min(best, math.hypot(p[0] - q[0], p[1] - q[1]))
        return best


def worst(a, b, tol):
    """Largest distance (capped at 2 tol) from a point of a to the strokes of b."""
    grid = Grid(dense(b, tol / 4), tol * 2)
    far = 0.0
    where = None
    for p in dense(a, tol / 2):
        d = grid.nearest(p)
        if d > far:
            far, where = d, p
    return far, where


def geometry(ours_path, theirs_path):
    ours, theirs = strokes(ours_path), strokes(theirs_path)
    if not ours or not theirs:
        print(f"strokes: ours {len(ours)}, theirs {len(theirs)}")
        return 1
    scale, shift = fit(ours, theirs)
    moved = [[tuple(np.array(p) * scale + shift) for p in s] for s in ours]
    lo, hi = extent(theirs)
    tol = TOLERANCE * math.hypot(*(hi - lo))
    out_far, out_at = worst(moved, theirs, tol)
    in_far, in_at = worst(theirs, moved, tol)
    print(f"tolerance {tol:.4f}; ours to theirs {out_far:.4f} at {out_at}; "
          f"theirs to ours {in_far:.4f} at {in_at}")
    return 0 if out_far <= tol and in_far <= tol else 1


def gnuplot_plot(path):
    """Pen-down strokes and labels of a plot written by gnuplot's hpgl terminal."""
    data = open(path, "rb").read().decode("latin-1")
    polylines, labels = [], []
    pen = (0.0, 0.0)
    down = False
    current = None
    for m in re.finditer(r"LB([^\x03]*)\x03|(P[AUD])(-?\d+),(-?\d+);|(P[AUD]);", data):
        if m.group(1) is not None:
            labels.append((m.group(1), pen))
            continue
        cmd = m.group(2) or m.group(5)
        if cmd == "PU":
            down = False
        elif cmd == "PD":
            down = True
        if m.group(3) is not None:
            point = (float(m.group(3)), float(m.group(4)))
            if down:
                if current is None or current[-1] != pen:
                    current = [pen]
                    polylines.append(current)
                current.append(point)
            pen = point
    return polylines, labels


def labels(ours_path, plot_path):
    drawn, wanted = gnuplot_plot(plot_path)
    ours = strokes(ours_path)
    scale, shift = fit_axes(drawn, ours)
    lo, hi = extent(ours)
    tol = TOLERANCE * math.hypot(*(hi - lo))
    found = texts(ours_path)
    bad = 0
    for text, at in wanted:
        place = np.array(at) * scale + shift
        near = [math.hypot(*(np.array(p) - place)) for t, p in found if t == text]
        if not near or min(near) > tol:
            bad += 1
            print(f"label {text!r} at {tuple(place)}: nearest {min(near) if near else None}")
    print(f"{len(wanted)} labels, {len(found)} texts, {bad} not found in place")
    return 1 if bad or not wanted or len(found) != len(wanted) else 0


def pe_number(value, seven_bit):
    """A whole number as PE digits: sign in the lowest bit, least significant digit first."""
    n = abs(value) * 2 + (1 if value < 0 else 0)
    base, last = (32, 95) if seven_bit else (64, 191)
    out = bytearray()
    while n >= base:
        out.append(63 + n % base)
        n //= base
    out.append(last + n)
    return bytes(out)


def encode(plot_path, out_path):
    data = open(plot_path, "rb").read().decode("latin-1")
    out = bytearray()
    pen = (0, 0)
    down = False
    count = 0
    for m in re.finditer(r"(LB[^\x03]*\x03)|(P[AUD])(-?\d+),(-?\d+);|(P[AUD]);|(SP\d*;)", data):
        if m.group(1) or m.group(6):
            out += (m.group(1) or m.group(6)).encode("latin-1")
            continue
        cmd = m.group(2) or m.group(5)
        if cmd == "PU":
            down = False
        elif cmd == "PD":
            down = True
        if m.group(3) is None:
            continue
        x, y = int(m.group(3)), int(m.group(4))
        count += 1
        seven = count % 2 == 0
        body = b"7" if seven else b""
        if not down:
            body += b"<="  # pen-up moves go to absolute places
            body += pe_number(x, seven) + pe_number(y, seven)
        else:
            body += pe_number(x - pen[0], seven) + pe_number(y - pen[1], seven)
        out += b"PE" + body + b";\n"
        pen = (x, y)
    open(out_path, "wb").write(b"IN;SC0,10000,0,7500;" + bytes(out))
    return 0


if __name__ == "__main__":
    mode, a, b = sys.argv[1:4]
    if mode == "encode":
        sys.exit(encode(a, b))
    sys.exit(geometry(a, b) if mode == "geometry" else labels(a, b))
