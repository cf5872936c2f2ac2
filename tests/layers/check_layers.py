#!/usr/bin/env python3
"""Checks the layers of the tree: a folder includes only from itself and the
folders below it, and the folders without Qt include no Qt header.

Usage: check_layers.py SOURCE_DIR. Prints every include that breaks a rule,
with its file and line, and exits 1 when there is one.
"""
import pathlib
import re
import sys

# Bottom to top. Folders of one rank are siblings and do not include each
# other; a subfolder not listed (fuzz/) belongs to the folder above it.
RANKS = {
    "core": 0,
    "files": 1,
    "dxf": 2,
    "sheet": 3,
    "sheet/writers": 4,
    "widgets": 5,
    "grid/model": 6,
    "grid/fuzz": 6.5,  # the table model's fuzz target, not a library
    "grid/widgets": 7,
    "results": 8,
    "results/points": 8,
    "print": 9,
    "plot": 9,
    "ui/windows": 10,
    "ui/dialogs": 10,
    "ui/ondemand": 10,
    "ui/main": 11,
    "app": 12,
}
WITHOUT_QT = {"core", "files", "dxf", "sheet", "sheet/writers", "grid/model"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(path):
    """The listed folder a path lies in (its longest listed prefix), or None."""
    parts = pathlib.PurePosixPath(path).parts
    for n in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:n])
        if folder in RANKS:
            return folder
    return None


def main():
    root = pathlib.Path(sys.argv[1])
    faults = []
    tops = sorted({folder.split("/")[0] for folder in RANKS})
    sources = sorted(path for top in tops for path in (root / top).rglob("*"))
    for source in sources:
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        own = layer_of(relative)
        if own is None:
            faults.append(f"{relative}: lies in no folder of the layers")
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{relative}:{number}"
            if kind == "<":
                if own in WITHOUT_QT and re.match(r"Q[A-Za-z]", name):
                    faults.append(f"{where}: {own}/ uses no Qt, but includes <{name}>")
                continue
            if name == "TessVersion.h":
                continue  # generated from the project's version, for every layer
            target = layer_of(name)
            if target is None:
                faults.append(f'{where}: "{name}" does not name a folder of the tree')
            elif target != own and RANKS[target] >= RANKS[own]:
                faults.append(f'{where}: {own}/ includes "{name}" from a layer that is not below it')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
