#!/usr/bin/python3
"""The independent DXF library ezdxf as an oracle for the tests.
  ezdxf_oracle.py write PATH   writes an R12 drawing made with ezdxf
  ezdxf_oracle.py audit PATH   reads PATH, audits it and prints one line:
                               errors=N fixes=N layers=a,b entities=KIND:N,...
"""
import sys

import ezdxf


def write(path):
    doc = ezdxf.new("R12")
    doc.layers.new("Survey", dxfattribs={"color": 3})
    sym = doc.blocks.new("PEG")
    sym.add_circle((0, 0), 1.5, dxfattribs={"color": 5})
    sym.add_line((-2, 0), (2, 0))
    sym.add_arc((0, 0), 1.0, 0, 180)
    sym.add_attdef("NAME", (0, 2), dxfattribs={"height": 1.0})
    msp = doc.modelspace()
    msp.add_line((1000.5, 2000.25), (1100.75, 2050), dxfattribs={"layer": "Survey"})
    msp.add_text("Station A", dxfattribs={"layer": "Survey", "height": 2.5, "insert": (10, 20), "color": 1})
    msp.add_circle((50, 60), 7.5, dxfattribs={"layer": "Survey"})
    msp.add_arc((50, 60), 9, 30, 120, dxfattribs={"layer": "Survey"})
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={"layer": "Survey"})
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (1, 1, 0)], dxfattribs={"layer": "Survey"})
    msp.add_blockref("PEG", (30, 40), dxfattribs={"layer": "Survey", "xscale": 6, "yscale": 6,
                                                  "rotation": 45}).add_auto_attribs({"NAME": "P7"})
    doc.saveas(path)


def audit(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    counts = {}
    for e in doc.modelspace():
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    layers = ",".join(sorted(layer.dxf.name for layer in doc.layers))
    kinds = ",".join(f"{k}:{counts[k]}" for k in sorted(counts))
    print(f"errors={len(auditor.errors)} fixes={len(auditor.fixes)} layers={layers} entities={kinds}")
    for e in auditor.errors:
        print("error:", e.message)


if __name__ == "__main__":
    {"write": write, "audit": audit}[sys.argv[1]](sys.argv[2])
