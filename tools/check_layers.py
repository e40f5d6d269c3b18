#!/usr/bin/env python3
"""Checks that the includes of src/ run one way, from the top of LAYERS to the bottom.

A folder may include its own headers and those of any folder below it. The formats share one
rank and never include one another, except that a writer in export/<fmt>/ builds on export/
(the walk and the routers). Every folder may include session/; session/ itself includes only
the state headers of the subsystems (*_state.h) and the store and console below everything.
Exit status 1, with one line per wrong include, when the order does not hold.
"""
import pathlib
import re
import sys

# Top to bottom. A list inside the list is one rank of peers.
LAYERS = [
    ["control"],
    ["native", "import/*", "export", "export/*", "plotter"],
    ["fonts"],
    ["geometry"],
    ["store"],
    ["console"],
]
SESSION = "session"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit_of(path):
    """The folder a path under src/ belongs to: 'import/dxf', 'export', 'control', ..."""
    parts = pathlib.PurePosixPath(path).parts[:-1]
    if not parts:
        return "control"  # main.cpp starts the program
    if parts[0] in ("import", "export") and len(parts) > 1:
        return parts[0] + "/" + parts[1]
    return parts[0]


def rank_of(unit):
    for rank, names in enumerate(LAYERS):
        for name in names:
            if name == unit or (name.endswith("/*") and unit.startswith(name[:-1])):
                return rank
    return None


def allowed(frm, to, target):
    if to == SESSION or frm == to:
        return True
    if frm == SESSION:
        return target.endswith("_state.h") or to in ("store", "console")
    rf, rt = rank_of(frm), rank_of(to)
    if rf is None or rt is None:
        return False
    if rf == rt:
        return frm.startswith("export/") and to == "export"
    return rf < rt


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    wrong = []
    for f in sorted(src.rglob("*")):
        if f.suffix not in (".h", ".cpp"):
            continue
        rel = f.relative_to(src).as_posix()
        frm = unit_of(rel)
        if frm != SESSION and rank_of(frm) is None:
            wrong.append(f"{rel}: folder {frm}/ is not in the layer list")
            continue
        for target in INCLUDE.findall(f.read_text(encoding="utf-8", errors="replace")):
            if not (src / target).exists():
                continue  # a system or generated header
            to = unit_of(target)
            if not allowed(frm, to, target):
                wrong.append(f"{rel}: includes {target} ({frm}/ may not depend on {to}/)")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
