"""The fidelity corpus: small drawings as other programs write them, one per
class of data a reader can lose, and the comparison of a file with what the
host saved of it, as ezdxf sees both.

make DIR            writes the corpus into DIR (one NAME.dxf per case)
compare IN OUT      prints what OUT lost or changed of IN, one line a
                    difference (nothing when they agree): every entity by
                    handle (its DXF attributes, vertices, attributes, extended
                    data, text), every table entry by name
"""
import math
import os
import re
import sys

import ezdxf
from ezdxf.lldxf.const import DXFValueError


# --- the corpus

def r12_polylines(doc):
    msp = doc.modelspace()
    p = msp.add_polyline2d([(0, 0), (4, 0), (4, 3), (0, 3)], close=True, dxfattribs={"layer": "ROAD"})
    for i, v in enumerate(p.vertices):
        v.dxf.bulge = 0.25 * (i + 1)
        v.dxf.start_width = 0.1 * i
        v.dxf.end_width = 0.2 * i
    fit = msp.add_polyline2d([(10, 0), (12, 2), (14, 0), (16, 2)])
    fit.dxf.flags |= 4  # spline-fit
    fit.dxf.smooth_type = 6
    for v in fit.vertices:
        v.dxf.flags = 16  # frame control point
    curve = msp.add_polyline2d([(20, 0), (22, 2), (24, 0)])
    curve.dxf.flags |= 2  # curve-fit
    for v in curve.vertices:
        v.dxf.flags = 1
        v.dxf.tangent = 45.0
    msp.add_polyline3d([(0, 10, 1), (3, 11, 2), (5, 14, 3)])
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)])
    face.append_face([(1, 0, 0), (2, 0, 0), (2, 1, 0)])
    mesh = msp.add_polymesh(size=(3, 2))
    for m in range(3):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m * 2.0, n * 3.0, m * n * 0.5))


def attributes(doc):
    block = doc.blocks.new("WELL")
    block.add_circle((0, 0), 1.0)
    block.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5, "prompt": "Well number"})
    block.add_attdef("DEPTH", (0, -1.5), dxfattribs={"height": 0.35})
    msp = doc.modelspace()
    ref = msp.add_blockref("WELL", (20, 20), dxfattribs={"layer": "WELLS", "rotation": 30})
    ref.add_attrib("NO", "W7", (20, 21.5), dxfattribs={"height": 0.5, "rotation": 30, "style": "Standard"})
    ref.add_attrib("DEPTH", "1.85", (20, 18.5), dxfattribs={"height": 0.35, "layer": "WELLS", "color": 3})


def faces_and_colours(doc):
    msp = doc.modelspace()
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)], dxfattribs={"invisible": 5, "color": 4})
    line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "ROAD", "lineweight": 35})
    if doc.dxfversion >= "AC1018":
        line.dxf.true_color = ezdxf.rgb2int((200, 30, 60))
        line.dxf.transparency = 0x02000080
    msp.add_circle((3, 3), 2.0, dxfattribs={"thickness": 1.5, "extrusion": (0, 0, -1), "ltscale": 2.0})
    if doc.dxfversion > "AC1009":
        lw = msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], dxfattribs={"const_width": 0.3})
        lw.dxf.flags = 128  # line type pattern generated along the whole polyline
    msp.add_text("Kabel 1", dxfattribs={"height": 2.5, "insert": (1.1, 2.2), "rotation": 12.5, "width": 0.8,
                                        "oblique": 15, "halign": 1, "valign": 2, "align_point": (1.1, 2.2)})
    msp.add_text("x", dxfattribs={"insert": (0.1 + 0.2, 1 / 3.0)})


def names_in_other_cases(doc):
    doc.layers.add("Trench", linetype="CONTINUOUS", color=5)
    doc.linetypes.add("DASHED2", pattern=[0.5, 0.25, -0.25], description="Dashed __ __")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "TRENCH", "linetype": "dashed2"})
    msp.add_text("t", dxfattribs={"layer": "trench", "style": "STANDARD"})


def mtext_columns(doc):
    msp = doc.modelspace()
    msp.add_mtext("Plain paragraph\\Pnext line", dxfattribs={"insert": (5, 5), "char_height": 1.5, "attachment_point": 5,
                                                          "width": 30})
    if doc.dxfversion >= "AC1032":
        msp.add_mtext_static_columns(["first column", "second column"], 10.0, 1.0, 5.0, dxfattribs={"insert": (20, 20), "char_height": 0.7})


def viewports_and_page_setup(doc):
    doc.layers.add("VIEWPORTS")  # where ezdxf puts them
    layout = doc.layouts.get("Layout1")
    layout.page_setup(size=(420, 297), margins=(10, 10, 10, 10), units="mm")
    vp = layout.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(10, 10), view_height=50)
    vp.dxf.status = 2
    vp.dxf.flags = 0x8000 | 0x10000  # grid follows limits, snap on
    vp.dxf.grid_spacing = (5, 5)
    vp.dxf.snap_spacing = (2.5, 2.5)


def dimension_styles(doc):
    style = doc.dimstyles.new("ROADDIM")
    style.dxf.dimtxt = 2.5
    style.dxf.dimasz = 1.25
    style.dxf.dimexo = 0.625
    style.dxf.dimdec = 3
    style.dxf.dimscale = 2.0
    style.dxf.dimtad = 1
    if doc.dxfversion > "AC1009":
        dim = doc.modelspace().add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), dimstyle="ROADDIM",
                                             override={"dimtxt": 3.5, "dimclrt": 1})
        dim.render()


def texts_in_code_page(doc):
    msp = doc.modelspace()
    msp.add_text("Straße, Café, Œuvre – 20 €", dxfattribs={"height": 1.0})
    doc.layers.add("Kabelgräben")


def texts_cjk(doc):
    doc.modelspace().add_text("電纜溝", dxfattribs={"height": 1.0})


def texts_cyrillic(doc):
    doc.modelspace().add_text("Кабельная траншея", dxfattribs={"height": 1.0})


def extended_data(doc):
    doc.appids.new("VEMK")
    line = doc.modelspace().add_line((0, 0), (2, 0))
    line.set_xdata("VEMK", [(1000, "centre line"), (1040, 2.5), (1070, 7), (1010, (1, 2, 3))])
    if doc.dxfversion > "AC1009":
        xdict = line.new_extension_dict()
        xdict.add_xrecord("VEMK_DATA").reset([(1, "kept"), (40, 1.25)])


def common(doc):
    doc.layers.add("ROAD", color=3)
    doc.layers.add("WELLS", color=2, lineweight=25)


# (name, versions, builder, code page, binary)
CASES = [
    ("polylines", ["R12"], r12_polylines, None),
    ("polylines", ["R2000"], r12_polylines, None),
    ("attributes", ["R12", "R2000", "R2018"], attributes, None),
    ("faces", ["R12", "R2000", "R2013"], faces_and_colours, None),
    ("names", ["R12", "R2000"], names_in_other_cases, None),
    ("mtext", ["R2000", "R2018"], mtext_columns, None),
    ("viewports", ["R2000", "R2018"], viewports_and_page_setup, None),
    ("dimstyles", ["R12", "R2000", "R2013"], dimension_styles, None),
    ("western", ["R12", "R2000"], texts_in_code_page, "ANSI_1252"),
    ("chinese_traditional", ["R2000"], texts_cjk, "ANSI_950"),
    ("cyrillic", ["R2000"], texts_cyrillic, "ANSI_1251"),
    ("xdata", ["R12", "R2000", "R2007"], extended_data, None),
]


# As converters write them: no header, no tables, no handles, entities that
# name no layer.
ENTITIES_ONLY = "\n".join([
    "0", "SECTION", "2", "ENTITIES",
    "0", "LINE", "10", "0.5", "20", "1.25", "11", "5", "21", "5", "62", "1",
    "0", "CIRCLE", "8", "0", "10", "1", "20", "1", "40", "2",
    "0", "TEXT", "10", "2", "20", "3", "40", "0.5", "1", "no layer",
    "0", "ENDSEC", "0", "EOF", ""])


def make(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "entities_only.dxf"), "w") as f:
        f.write(ENTITIES_ONLY)
    for name, versions, build, codepage in CASES:
        for version in versions:
            doc = ezdxf.new(version)
            if codepage:
                doc.header["$DWGCODEPAGE"] = codepage
            common(doc)
            build(doc)
            stem = os.path.join(folder, f"{name}_{version}")
            doc.saveas(stem + ".dxf")
            if name in ("polylines", "attributes", "faces", "western"):
                doc.saveas(stem + "_binary.dxf", fmt="bin")


# --- the comparison

NAME_ATTRIBUTES = {"layer", "linetype", "style", "dimstyle", "name", "text_style"}
UNICODE_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")


def decoded(text):
    """A text with its \\U+XXXX escapes decoded, as the host reads it."""
    return UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def same(a, b, key=None):
    if isinstance(a, str) and isinstance(b, str):
        if key in NAME_ATTRIBUTES:
            # Names are found without regard to case and written as their record spells them.
            return decoded(a).upper() == decoded(b).upper()
        return decoded(a) == decoded(b)
    if isinstance(a, float) or isinstance(b, float):
        try:
            a, b = float(a), float(b)
        except (TypeError, ValueError):
            return False
        return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-9)
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def shown(value):
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, (tuple, list)):
        return "(" + ", ".join(shown(v) for v in value) + ")"
    return repr(value)


def attribs(entity):
    values = dict(entity.dxf.all_existing_dxf_attribs())
    values.pop("owner", None)  # compared as the layout or block the entity is found in
    return values


def compare_attribs(what, a, b, out, defaults=None):
    # The colour index other programs give beside a true colour (420).
    if "true_color" in b and "color" not in a:
        b.pop("color", None)
    for key in sorted(set(a) | set(b)):
        if key not in b:
            if defaults is not None and same(a[key], defaults(key), key):
                continue
            out.append(f"{what}: {key} lost (was {shown(a[key])})")
        elif key not in a:
            if defaults is not None and same(b[key], defaults(key), key):
                continue
            out.append(f"{what}: {key} added ({shown(b[key])})")
        elif not same(a[key], b[key], key):
            out.append(f"{what}: {key} {shown(a[key])} became {shown(b[key])}")


def xdata_of(entity):
    if not entity.xdata:
        return {}
    return {app: [(code, value.hex() if isinstance(value, bytes) else value) for code, value in entity.xdata.get(app)]
            for app in entity.xdata.data}


def compare_entity(what, a, b, out):
    if a.dxftype() != b.dxftype():
        out.append(f"{what}: {a.dxftype()} became {b.dxftype()}")
        return
    compare_attribs(what, attribs(a), attribs(b), out, defaults=a.dxf.get_default)
    xa, xb = xdata_of(a), xdata_of(b)
    for app in sorted(set(xa) | set(xb)):
        if app not in xb:
            out.append(f"{what}: extended data of {app} lost")
        elif app not in xa:
            out.append(f"{what}: extended data of {app} added")
        elif not same(xa[app], xb[app]):
            out.append(f"{what}: extended data of {app} {xa[app]} became {xb[app]}")
    if a.dxftype() == "MTEXT" and a.text != b.text:
        out.append(f"{what}: text {a.text!r} became {b.text!r}")
    if a.dxftype() == "MTEXT" and a.has_columns != b.has_columns:
        out.append(f"{what}: columns {a.has_columns} became {b.has_columns}")
    children = {"POLYLINE": lambda e: list(e.vertices), "INSERT": lambda e: list(e.attribs)}
    if a.dxftype() in children:
        ca, cb = children[a.dxftype()](a), children[a.dxftype()](b)
        if len(ca) != len(cb):
            out.append(f"{what}: {len(ca)} followers became {len(cb)}")
        for i, (x, y) in enumerate(zip(ca, cb)):
            compare_entity(f"{what} {x.dxftype()} {i}", x, y, out)
    if a.has_extension_dict != b.has_extension_dict:
        out.append(f"{what}: extension dictionary {'lost' if a.has_extension_dict else 'added'}")


def entities_by_handle(doc):
    found = {}
    for block in doc.blocks:
        for e in block:
            found[e.dxf.handle] = (block.name, e)
    return found


def compare_tables(da, db, out):
    for table in ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views"):
        ta, tb = getattr(da, table), getattr(db, table)
        names_b = {e.dxf.name.upper(): e for e in tb}
        for entry in ta:
            other = names_b.get(entry.dxf.name.upper())
            what = f"{table} {entry.dxf.name}"
            if other is None:
                out.append(f"{what}: lost")
                continue
            a, b = attribs(entry), attribs(other)
            if da.dxfversion <= "AC1009":
                a.pop("plotstyle_handle", None)
                b.pop("plotstyle_handle", None)
            compare_attribs(what, a, b, out, defaults=entry.dxf.get_default)


def compare_layouts(da, db, out):
    for layout in da.layouts:
        name = layout.name
        try:
            other = db.layouts.get(name)
        except (KeyError, DXFValueError):
            out.append(f"layout {name}: lost")
            continue
        a, b = attribs(layout.dxf_layout), attribs(other.dxf_layout)
        for key in ("block_record_handle", "viewport_handle"):
            a.pop(key, None)
            b.pop(key, None)
        compare_attribs(f"layout {name}", a, b, out, defaults=layout.dxf_layout.dxf.get_default)


def compare(path_a, path_b):
    da, db = ezdxf.readfile(path_a), ezdxf.readfile(path_b)
    out = []
    ea, eb = entities_by_handle(da), entities_by_handle(db)
    with open(path_a, "rb") as f:
        headerless = b"HEADER" not in f.read(4096)
    if headerless:
        # A file without header, tables or handles: ezdxf makes up the tables
        # and gives the entities handles of its own, in their order.
        ea = {i: found for i, found in enumerate(ea.values())}
        eb = {i: found for i, found in enumerate(eb.values())}
        for entity in [e for _, e in ea.values()] + [e for _, e in eb.values()]:
            entity.dxf.discard("handle")
    for handle, (block, entity) in ea.items():
        what = f"{entity.dxftype()} {handle} in {block}"
        if handle not in eb:
            out.append(f"{what}: lost")
            continue
        if eb[handle][0].upper() != block.upper():
            out.append(f"{what}: moved to {eb[handle][0]}")
        compare_entity(what, entity, eb[handle][1], out)
    for handle, (block, entity) in eb.items():
        if handle not in ea:
            out.append(f"{entity.dxftype()} {handle} in {block}: added")
    if not headerless:
        compare_tables(da, db, out)
    for cls in db.classes:
        if not cls.dxf.name or not cls.dxf.cpp_class_name:
            out.append(f"class {cls.dxf.name!r}: written without its names")
    # ezdxf makes the layouts and plot styles an R12 file lacks as it reads it.
    if da.dxfversion > "AC1009":
        compare_layouts(da, db, out)
    for line in out:
        print(line)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        compare(sys.argv[2], sys.argv[3])
