#!/usr/bin/python3
"""Writes the shipped stroke fonts data/ODWn.FNT from Debian's hershey-fonts-data.

    tools/make_fonts.py [HERSHEY_DIR [DATA_DIR]]

The Hershey .jhf files hold one glyph a line: a number (columns 1-5), the count of coordinate
pairs (columns 6-8), then the pairs as two characters each, the character code minus 'R'; the
first pair is the left and right margin, " R" lifts the pen. y runs downwards with the
baseline at 9 and the top of the capitals at -12.

Our fonts hold each letter as its letter line, a count line (pairs, width) and pair lines
in font units: x from the letter's left margin, y up from the baseline, both 0..200, y down
to -55; a pair "-1 0" ends a stroke and starts the next polyline. The metrics line keeps the
7 : 6 : 3 ratios of advance, height and spacing the drawings are laid out with.
"""
import math
import pathlib
import sys

SCALE = 2  # font units per Hershey unit: the capitals are 42 high
METRICS = (49, 42, 21)
BASELINE = 9
CAP_TOP = -12
MAX_PAIRS = 6800
MAX_LETTERS = 170

# font number -> (Hershey set, shear in degrees)
SETS = {
    1: ("rowmans", 0.0),
    2: ("futuram", 0.0),
    3: ("futural", 0.0),
    4: ("timesr", 0.0),
    5: ("futural", 12.0),
    6: ("rowmand", 0.0),
    7: ("timesrb", 0.0),
    8: ("timesib", 0.0),
    99: ("greek", 0.0),
}

DEGREE, PLUS_MINUS, DIAMETER = 248, 241, 157


def read_jhf(path):
    """Glyphs for the codes 32.. in file order: code -> (left, right, strokes)."""
    text = path.read_text(encoding="ascii")
    lines = text.split("\n")
    glyphs = {}
    code = 32
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        body = line[8:]
        # Long glyphs may run on over further lines.
        while len(body) < 2 * count and i < len(lines):
            body += lines[i]
            i += 1
        left, right = ord(body[0]) - ord("R"), ord(body[1]) - ord("R")
        strokes, current = [], []
        for k in range(1, count):
            pair = body[2 * k:2 * k + 2]
            if pair == " R":
                if current:
                    strokes.append(current)
                current = []
                continue
            current.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        if current:
            strokes.append(current)
        glyphs[code] = (left, right, strokes)
        code += 1
    return glyphs


def bbox(strokes):
    xs = [x for s in strokes for x, _ in s]
    ys = [y for s in strokes for _, y in s]
    return min(xs), min(ys), max(xs), max(ys)


def mapped(strokes, box, target):
    """The strokes moved and scaled from one box (x0, y0, x1, y1) into another."""
    x0, y0, x1, y1 = box
    t0, u0, t1, u1 = target
    sx = (t1 - t0) / (x1 - x0) if x1 != x0 else 1.0
    sy = (u1 - u0) / (y1 - y0) if y1 != y0 else 1.0
    return [[(t0 + (x - x0) * sx, u0 + (y - y0) * sy) for x, y in s] for s in strokes]


def add_signs(glyphs):
    """Degree, plus-minus and diameter made of the set's own o, +, -, O and /."""
    o = glyphs[ord("o")][2]
    ox0, oy0, ox1, oy1 = bbox(o)
    k = 0.5
    w, h = (ox1 - ox0) * k, (oy1 - oy0) * k
    glyphs[DEGREE] = (-w / 2 - 3, w / 2 + 3,
                      mapped(o, (ox0, oy0, ox1, oy1), (-w / 2, CAP_TOP, w / 2, CAP_TOP + h)))

    plus = glyphs[ord("+")][2]
    minus = glyphs[ord("-")][2]
    px0, py0, px1, py1 = bbox(plus)
    ph = 15.0
    pw = (px1 - px0) * ph / (py1 - py0)
    signs = mapped(plus, (px0, py0, px1, py1), (-pw / 2, CAP_TOP, pw / 2, CAP_TOP + ph))
    mx0, my0, mx1, my1 = bbox(minus)
    lift = BASELINE - 1 - (my0 + my1) / 2
    signs += mapped(minus, (mx0, my0, mx1, my1), (-pw / 2, my0 + lift, pw / 2, my1 + lift))
    glyphs[PLUS_MINUS] = (-pw / 2 - 4, pw / 2 + 4, signs)

    left, right, ring = glyphs[ord("O")]
    rx0, ry0, rx1, ry1 = bbox(ring)
    slash = glyphs[ord("/")][2]
    mx, my = (rx1 - rx0) * 0.12, (ry1 - ry0) * 0.12
    strokes = [list(s) for s in ring]
    strokes += mapped(slash, bbox(slash), (rx0 - mx, ry0 - my, rx1 + mx, ry1 + my))
    glyphs[DIAMETER] = (min(left, rx0 - mx - 1), max(right, rx1 + mx + 1), strokes)


def font_letter(left, right, strokes, shear):
    """The letter in font units: its width and its strokes."""
    slope = math.tan(math.radians(shear))
    pts = [[(x + (BASELINE - y) * slope, y) for x, y in s] for s in strokes]
    ink_left = min((x for s in pts for x, _ in s), default=left)
    # Ink that runs left of the margin would overlap the letter before.
    shift = max(0.0, left - ink_left)
    out = [[(round((x - left + shift) * SCALE), round((BASELINE - y) * SCALE)) for x, y in s]
           for s in pts]
    width = round((right - left + shift) * SCALE)
    for s in out:
        for x, y in s:
            assert 0 <= x <= 200 and -55 <= y <= 200, (x, y)
    assert 0 < width <= 255
    return width, out


def letter_line(code):
    ch = chr(code)
    if code <= 32 or code >= 127 or ch == "`":
        return "`%d" % code
    return ch


def font_text(glyphs, shear):
    lines, pairs_total = [], 0
    codes = [c for c in sorted(glyphs) if c <= 126] + [DEGREE, PLUS_MINUS, DIAMETER]
    assert len(codes) <= MAX_LETTERS
    for code in codes:
        left, right, strokes = glyphs[code]
        width, out = font_letter(left, right, strokes, shear)
        values = []
        for k, s in enumerate(out):
            if k > 0:
                values += [-1, 0]
            for x, y in s:
                values += [x, y]
        pairs = len(values) // 2
        pairs_total += pairs
        lines.append(letter_line(code))
        lines.append("%d %d" % (pairs, width))
        for at in range(0, len(values), 24):
            lines.append(" ".join(str(v) for v in values[at:at + 24]))
    assert pairs_total <= MAX_PAIRS, pairs_total
    lines.append("")
    lines.append("%d %d %d" % METRICS)
    return "\n".join(lines) + "\n"


def main():
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/hershey-fonts")
    target = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else
                          pathlib.Path(__file__).resolve().parent.parent / "data")
    for number, (name, shear) in SETS.items():
        glyphs = read_jhf(source / (name + ".jhf"))
        add_signs(glyphs)
        (target / ("ODW%d.FNT" % number)).write_bytes(font_text(glyphs, shear).encode("ascii"))


if __name__ == "__main__":
    main()
