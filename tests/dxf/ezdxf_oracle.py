#!/usr/bin/python3
"""The independent DXF library ezdxf as an oracle for the tests.
  ezdxf_oracle.py write PATH   writes an R12 drawing made with ezdxf
  ezdxf_oracle.py audit PATH   reads PATH, audits it and prints one line:
                               errors=N fixes=N layers=a,b entities=KIND:N,...
  ezdxf_oracle.py modern VERSION PATH
                               writes the drawing of modern() as R2000,
                               R2007, R2013 or R2018
  ezdxf_oracle.py texts PATH   one line per TEXT and ATTRIB of model space:
                               KIND "TEXT" height=H rotation=R at=X,Y (mm)
  ezdxf_oracle.py names PATH   the layers, then one line per TEXT, INSERT and
                               ATTRIB of model space with its names, read in
                               ezdxf's recover mode, which decodes the
                               escapes of characters outside the code page
  ezdxf_oracle.py layer PATH LAYER
                               one line per entity of the layer: its kind,
                               then for a polyline its vertices x,y ...
  ezdxf_oracle.py places PATH LAYER
                               one line per POINT, INSERT, TEXT and LINE of
                               the layer: KIND x,y,z of its location, insert
                               or start (and end for a LINE)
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


def modern(version, path):
    """Lines, lightweight polylines (one with a bulge), an arc, a circle,
    two texts (one turned 30 degrees), inserts with attributes and a block
    that inserts a block defined after it."""
    doc = ezdxf.new(version)
    doc.layers.new("Survey", dxfattribs={"color": 3})
    outer = doc.blocks.new("OUTER")  # written first, inserts INNER
    outer.add_circle((0, 0), 1.5)
    outer.add_line((-2, 0), (2, 0))
    outer.add_attdef("NAME", (0, 2), dxfattribs={"height": 1.0})
    outer.add_blockref("INNER", (0, -3))
    inner = doc.blocks.new("INNER")
    inner.add_arc((0, 0), 1.0, 0, 180)
    inner.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
    msp = doc.modelspace()
    survey = {"layer": "Survey"}
    msp.add_line((1000.5, 2000.25), (1100.75, 2050), dxfattribs=survey)
    msp.add_line((0, 0), (5, 5), dxfattribs=survey)
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs=survey)
    msp.add_lwpolyline([(0, 0, 0, 0, 1.0), (10, 0)], format="xyseb", dxfattribs=survey)
    msp.add_arc((50, 60), 9, 30, 120, dxfattribs=survey)
    msp.add_circle((50, 60), 7.5, dxfattribs=survey)
    msp.add_text("Station A", dxfattribs={"layer": "Survey", "height": 2.5, "insert": (10, 20)})
    msp.add_text("Turned", dxfattribs={"layer": "Survey", "height": 1.25, "insert": (30, 20), "rotation": 30})
    for x, name in ((30, "P7"), (60, "P8")):
        ref = msp.add_blockref("OUTER", (x, 40), dxfattribs={"layer": "Survey", "xscale": 6, "yscale": 6,
                                                             "rotation": 45})
        ref.add_auto_attribs({"NAME": name})
    msp.add_blockref("INNER", (0, 80), dxfattribs=survey)
    doc.saveas(path)


def texts(path):
    doc = ezdxf.readfile(path)
    found = []
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            found.append(e)
        if e.dxftype() == "INSERT":
            found.extend(e.attribs)
    for e in found:
        p = e.dxf.insert
        print(f'{e.dxftype()} "{e.dxf.text}" height={e.dxf.height:g} '
              f'rotation={e.dxf.rotation:g} at={p.x:.3f},{p.y:.3f}')


def names(path):
    from ezdxf import recover

    doc, _ = recover.readfile(path)
    print("layers=" + ",".join(sorted(layer.dxf.name for layer in doc.layers)))
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            print(f'TEXT {e.dxf.layer} "{e.dxf.text}"')
        elif e.dxftype() == "INSERT":
            print(f"INSERT {e.dxf.layer} {e.dxf.name}")
            for a in e.attribs:
                print(f'ATTRIB {a.dxf.tag} "{a.dxf.text}"')


def layer(path, name):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace():
        if e.dxf.layer != name:
            continue
        line = e.dxftype()
        if e.dxftype() == "POLYLINE":
            line += " closed=%d" % (1 if e.is_closed else 0)
            for v in e.vertices:
                line += " %.9f,%.9f" % (v.dxf.location.x, v.dxf.location.y)
        elif e.dxftype() == "TEXT":
            line += ' "%s"' % e.dxf.text
        print(line)


def places(path, name):
    doc = ezdxf.readfile(path)
    at = lambda v: "%.6f,%.6f,%.6f" % (v.x, v.y, v.z)
    for e in doc.modelspace():
        if e.dxf.layer != name:
            continue
        kind = e.dxftype()
        if kind == "POINT":
            print(kind, at(e.dxf.location))
        elif kind in ("INSERT", "TEXT"):
            print(kind, at(e.dxf.insert))
        elif kind == "LINE":
            print(kind, at(e.dxf.start), at(e.dxf.end))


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
    {"write": write, "audit": audit, "modern": modern, "texts": texts, "names": names,
     "layer": layer, "places": places}[sys.argv[1]](*sys.argv[2:])
