"""Tokenises a RIB scene, checks its prologue, every request's arguments and its brackets,
and compares its polygons with the 3DFACE entities and the polygon mesh that ezdxf reads from
a DXF file of the same drawing.

    rib_check.py FILE.rib FILE.dxf

Prints one line per finding, or "ok <faces> faces <cells> cells"; exit status 1 on findings."""
import re
import sys

import ezdxf

PROLOGUE = [
    r"##RenderMan RIB-Structure 1\.0",
    r"##Scene .*",
    r"##Creator: Quillform File Translator",
    r"##Creation Date: \d\d-\d\d-\d\d, \d\d:\d\d:\d\d",
]

# request -> the kinds of its arguments: s string, n number, a array of numbers
REQUESTS = {
    "version": "n", "Display": "sss", "Format": "nnn", "LightSource": "sn",
    "Projection": "ssa", "Translate": "nnn", "Rotate": "nnnn", "WorldBegin": "",
    "WorldEnd": "", "Color": "a", "Polygon": "sa",
}

TOKEN = re.compile(r'\s*(?:("[^"\n]*")|(\[)|(\])|([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)|([A-Za-z]\w*))')

problems = []


def tokens(text):
    pos = 0
    while True:
        while pos < len(text) and text[pos] in " \t\r\n":
            pos += 1
        if pos >= len(text):
            return
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            problems.append("cannot read %r" % text[pos:pos + 20])
            return
        pos = m.end()
        if m.group(1):
            yield ("s", m.group(1)[1:-1])
        elif m.group(2):
            yield ("[", None)
        elif m.group(3):
            yield ("]", None)
        elif m.group(4):
            yield ("n", float(m.group(4)))
        else:
            yield ("r", m.group(5))


def parse(path):
    raw = open(path, "rb").read()
    if b"\n" in raw.replace(b"\r\n", b""):
        problems.append("a line ends without CR")
    text = raw.decode("latin-1").replace("\r\n", "\n")
    lines = text.split("\n")
    for want, line in zip(PROLOGUE, lines):
        if not re.fullmatch(want, line):
            problems.append("prologue line %r" % line)
    body = "\n".join(l for l in lines if not l.startswith("#"))
    requests = []
    toks = list(tokens(body))
    i = 0
    while i < len(toks):
        kind, value = toks[i]
        if kind != "r" or value not in REQUESTS:
            problems.append("not a request: %r" % (value,))
            return requests
        i += 1
        args = []
        for want in REQUESTS[value]:
            if i >= len(toks):
                problems.append("%s cut short" % value)
                return requests
            k, v = toks[i]
            if want == "a":
                if k != "[":
                    problems.append("%s without its array" % value)
                    return requests
                i += 1
                arr = []
                while i < len(toks) and toks[i][0] == "n":
                    arr.append(toks[i][1])
                    i += 1
                if i >= len(toks) or toks[i][0] != "]":
                    problems.append("unbalanced brackets in %s" % value)
                    return requests
                i += 1
                args.append(arr)
            else:
                if k != want:
                    problems.append("%s argument %r" % (value, v))
                    return requests
                args.append(v)
                i += 1
        requests.append((value, args))
    return requests


def check_requests(requests):
    names = [r[0] for r in requests]
    expected = ["version", "Display", "Format", "LightSource", "Projection", "Translate",
                "Rotate", "Rotate", "WorldBegin"]
    if names[:9] != expected:
        problems.append("requests start %r" % names[:9])
    if not names or names[-1] != "WorldEnd" or names.count("WorldEnd") != 1:
        problems.append("WorldEnd is not last")
    polygons = []
    for name, args in requests:
        if name == "Color":
            if len(args[0]) != 3 or any(not 0 <= c <= 1 for c in args[0]):
                problems.append("colour %r" % args)
        if name == "Polygon":
            pts = args[1]
            if args[0] != "P" or len(pts) % 3 or len(pts) < 9:
                problems.append("polygon %r" % (args,))
            polygons.append([tuple(pts[k:k + 3]) for k in range(0, len(pts), 3)])
    return polygons


def close(a, b):
    return all(abs(x - y) < 1e-3 for x, y in zip(a, b))


def same(polygon, expected):
    return len(polygon) == len(expected) and all(close(p, q) for p, q in zip(polygon, expected))


def main():
    polygons = check_requests(parse(sys.argv[1]))
    doc = ezdxf.readfile(sys.argv[2])
    # Our DXF files count z the other way round.
    flip = lambda v: (v[0], v[1], -v[2])
    expected = []
    faces = cells = 0
    for e in doc.modelspace():
        if e.dxftype() == "3DFACE":
            vs = [flip(e[i]) for i in range(4)]
            if close(vs[3], vs[0]) or close(vs[3], vs[2]):
                vs = vs[:3]
            expected.append(vs)
            faces += 1
        elif e.dxftype() == "POLYLINE" and e.get_mode() == "AcDbPolygonMesh":
            m, n = e.dxf.m_count, e.dxf.n_count
            grid = [[flip(e.get_mesh_vertex((i, j)).dxf.location) for j in range(n)]
                    for i in range(m)]
            for i in range(1, m):
                for j in range(n - 1):
                    expected.append([grid[i][j], grid[i][j + 1], grid[i - 1][j + 1],
                                     grid[i - 1][j]])
                    cells += 1
    if len(polygons) != len(expected):
        problems.append("%d polygons, the DXF has %d" % (len(polygons), len(expected)))
    for k, (p, q) in enumerate(zip(polygons, expected)):
        if not same(p, q):
            problems.append("polygon %d: %r, the DXF has %r" % (k + 1, p, q))
    for p in problems[:20]:
        print(p)
    if problems:
        return 1
    print("ok %d faces %d cells" % (faces, cells))
    return 0


if __name__ == "__main__":
    sys.exit(main())
