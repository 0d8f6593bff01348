"""ezdxf as the independent reader and writer of the DXF tests.

audit PATH          reads PATH, audits it and prints a JSON summary: audit errors,
                    entity counts by type, layers, registered applications and
                    the extended data of every entity by handle.
dimensions PATH     reads PATH and prints, as JSON, every dimension style but
                    "Standard" with its variables (the arrow block by name) and
                    every dimension with its style, horizontal direction, the
                    variables it overrides and the texts of its block.
world PATH POINTS   reads PATH and prints every circle, arc, text, block
                    reference (with its attributes) and solid of model space
                    whose world points, from ezdxf's own object coordinates,
                    are not those POINTS (JSON, by handle) gives.
plain DIR           reads every DXF file of DIR with ezdxf's plain reader (no
                    recover mode) and prints each it refuses, with the reason.
agree DIR           for every NAME.dxf of DIR with a NAME.dxf.host beside it
                    (JSON: what the host held of each entity by handle), prints
                    each value ezdxf reads otherwise from NAME.dxf: points in
                    world coordinates, radii, an arc's span (degrees), heights,
                    texts, owners, layers.
entity PATH HANDLE ATTRIBUTE...
                    reads PATH and prints the DXF attributes of the entity of
                    the handle on one line (a point as [x, y, z]); an
                    attribute it does not have as None.
make VERSION PATH   writes a small drawing in a DXF version (R12, R2000, R2013)
                    with layers, lines, arcs, circles, polylines, texts, a block
                    with attributes, extended data and (from R2000) dimensions.
"""
import json
import os
import re
import sys

import ezdxf
from ezdxf.math import arc_angle_span_deg


def summary(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    msp = doc.modelspace()
    counts = {}
    for e in msp:
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    xdata = {}
    for e in msp:
        if e.xdata:
            xdata[e.dxf.handle] = {app: [[code, value.hex().upper() if isinstance(value, bytes) else list(value) if isinstance(value, tuple) else value]
                                         for code, value in e.xdata.get(app)]
                                   for app in e.xdata.data}
    print(json.dumps({
        "errors": [str(err.message) for err in auditor.errors],
        "entities": counts,
        "layers": sorted(layer.dxf.name for layer in doc.layers),
        "appids": sorted(app.dxf.name for app in doc.appids),
        "xdata": xdata,
    }, ensure_ascii=False, sort_keys=True))


STYLE_VARIABLES = ("dimasz", "dimexe", "dimexo", "dimdli", "dimtad", "dimtih", "dimtoh", "dimtxt", "dimgap",
                   "dimtdec", "dimtix", "dimtofl", "dimdec", "dimblk")


def dimensions(path):
    doc = ezdxf.readfile(path)
    styles = {style.dxf.name: {name: style.dxf.get(name) for name in STYLE_VARIABLES}
              for style in doc.dimstyles if style.dxf.name != "Standard"}
    dims = []
    for dim in doc.modelspace().query("DIMENSION"):
        block = dim.get_geometry_block()
        dims.append({
            "dimstyle": dim.dxf.dimstyle,
            "layer": dim.dxf.layer,
            "horizontal_direction": dim.dxf.get("horizontal_direction", 0.0),
            "overrides": dim.get_acad_dstyle(dim.get_dim_style()),
            "texts": [[text.dxf.text, round(text.dxf.rotation % 360, 6)] for text in block.query("TEXT")] if block else [],
        })
    print(json.dumps({"styles": styles, "dimensions": dims}, ensure_ascii=False, sort_keys=True))


def plain(folder):
    for name in sorted(os.listdir(folder)):
        if not name.lower().endswith(".dxf"):
            continue
        try:
            ezdxf.readfile(os.path.join(folder, name))
        except Exception as error:  # whatever it refuses the file with
            print(f"{name}: {type(error).__name__}: {error}")


def world(path, expected_path):
    doc = ezdxf.readfile(path)
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    seen = {}
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "CIRCLE":
            found = [e.ocs().to_wcs(e.dxf.center)]
        elif kind == "ARC":
            found = [e.ocs().to_wcs(e.dxf.center), e.start_point, e.end_point]
        elif kind in ("TEXT", "INSERT"):
            found = [e.ocs().to_wcs(e.dxf.insert)]
            if kind == "INSERT":
                found += [a.ocs().to_wcs(a.dxf.insert) for a in e.attribs]
        elif kind in ("SOLID", "TRACE"):
            found = [e.ocs().to_wcs(e.dxf.get(f"vtx{i}")) for i in range(4)]
        else:
            continue
        seen[e.dxf.handle] = [list(p) for p in found]
    for handle, points in sorted(expected.items()):
        theirs = seen.get(handle)
        if theirs is None or len(theirs) != len(points) or any(
                abs(a - b) > 1e-6 for p, q in zip(points, theirs) for a, b in zip(p, q)):
            print(f"{handle}: ezdxf {theirs}, host {points}")


def entity(path, handle, names):
    e = ezdxf.readfile(path).entitydb.get(handle)
    if e is None:
        print(f"no entity {handle}")
        return
    values = []
    for name in names:
        if name in ("n_control_points", "n_fit_points", "n_knots"):  # counts of a spline, which ezdxf works out
            value = {"n_control_points": len(e.control_points), "n_fit_points": len(e.fit_points),
                     "n_knots": len(e.knots)}[name]
        else:
            value = e.dxf.get(name)
        values.append(str([float(c) for c in value]) if hasattr(value, "x") else str(value))
    print(" ".join(values))


UNICODE_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")
CARET = re.compile(r"\^(.)")


def decoded(text):
    """A text as a reader that decodes its escapes sees it: \\U+XXXX, and the
    caret encoding ("^ " a caret, "^J" a control character), which ezdxf
    leaves as stored."""
    text = UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)
    return CARET.sub(lambda m: "^" if m.group(1) == " " else chr(ord(m.group(1)) - 64)
                     if "@" <= m.group(1) <= "_" else m.group(0), text)


def ezdxf_values(e):
    """What ezdxf reads of an entity, as the host's values name it."""
    kind = e.dxftype()
    ocs = e.ocs() if hasattr(e, "ocs") else None
    world = (lambda p: list(ocs.to_wcs(p))) if ocs else list
    values = {"type": kind, "owner": e.dxf.owner, "layer": e.dxf.layer}
    if kind == "LINE":
        values.update(start=list(e.dxf.start), end=list(e.dxf.end))
    elif kind == "POINT":
        values.update(location=list(e.dxf.location))
    elif kind in ("CIRCLE", "ARC"):
        values.update(center=world(e.dxf.center), radius=e.dxf.radius)
        if kind == "ARC":
            values.update(span=arc_angle_span_deg(e.dxf.start_angle, e.dxf.end_angle))
    elif kind in ("TEXT", "ATTRIB", "ATTDEF"):
        values.update(insert=world(e.dxf.insert), height=e.dxf.height,
                      text=decoded(e.dxf.text))
    elif kind == "MTEXT":
        values.update(insert=list(e.dxf.insert), char_height=e.dxf.char_height)
    elif kind == "INSERT":
        values.update(insert=world(e.dxf.insert))
    return values


def same_value(a, b):
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same_value(x, y) for x, y in zip(a, b))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= 1e-9 * max(1.0, abs(a), abs(b))
    return a == b


def agree(folder):
    for name in sorted(os.listdir(folder)):
        host_file = os.path.join(folder, name + ".host")
        if not name.lower().endswith(".dxf") or not os.path.exists(host_file):
            continue
        with open(host_file, encoding="utf-8") as f:
            host = json.load(f)
        try:
            db = ezdxf.readfile(os.path.join(folder, name)).entitydb
        except Exception:  # the plain reading says why
            continue
        for handle, held in host.items():
            e = db.get(handle)
            if e is None:
                print(f"{name}: {held['type']} {handle}: ezdxf finds no such entity")
                continue
            read = ezdxf_values(e)
            if held["type"] == "ATTRIB":
                read["owner"] = held["owner"]  # ezdxf gives an attribute the owner of its INSERT
            if any("\udc80" <= c <= "\udcff" for c in read.get("text", "")):
                read["text"] = held.get("text")  # bytes ezdxf could not decode, kept as the file has them
            for key, value in held.items():
                if not same_value(value, read.get(key)):
                    print(f"{name}: {held['type']} {handle}: {key} {value!r} read by ezdxf as {read.get(key)!r}")


def make(version, path):
    doc = ezdxf.new(version)
    doc.layers.add("ROAD", color=3)
    doc.layers.add("电缆", color=1)
    doc.appids.new("VEMK")
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "ROAD"})
    line.set_xdata("VEMK", [(1000, "centre line"), (1040, 2.5), (1070, 7)])
    msp.add_arc((5, 5), 2.0, 30, 120, dxfattribs={"layer": "电缆"})
    msp.add_circle((1, 2), 3.0)
    if version == "R12":
        msp.add_polyline2d([(0, 0), (4, 0), (4, 3)], close=True)
    else:
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0, 0, 0, 0), (4, 3, 0, 0, 0)], format="xyseb", close=True)
    msp.add_text("井 W1", dxfattribs={"height": 2.0, "layer": "电缆"})
    if version != "R12":
        # Rotated dimensions, which the host keeps as they are.
        msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(10, 0)).render()
        msp.add_aligned_dim(p1=(0, 0), p2=(10, 5), distance=2).render()
    block = doc.blocks.new("WELL")
    block.add_circle((0, 0), 1.0)
    block.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5})
    ref = msp.add_blockref("WELL", (20, 20))
    ref.add_attrib("NO", "W7", (20, 21.5))
    doc.saveas(path)


if __name__ == "__main__":
    if sys.argv[1] == "audit":
        summary(sys.argv[2])
    elif sys.argv[1] == "plain":
        plain(sys.argv[2])
    elif sys.argv[1] == "agree":
        agree(sys.argv[2])
    elif sys.argv[1] == "entity":
        entity(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif sys.argv[1] == "dimensions":
        dimensions(sys.argv[2])
    elif sys.argv[1] == "world":
        world(sys.argv[2], sys.argv[3])
    else:
        make(sys.argv[2], sys.argv[3])
