"""Copies as another reader sees them: a drawing of every kind of entity
ezdxf makes, each marked by extended data of its own, and the comparison of
each copy the host saved with its original.

make PATH               writes the drawing: every kind ezdxf makes, in their
                        own planes (extrusions 0,0,1, 0,0,-1 and oblique),
                        with styles, line types, colours, transparency,
                        extended data, extension dictionaries, attributes (one
                        with a dictionary of its own) and an array of
                        references, a dimension whose picture block has a
                        plain name and a polyline of one vertex; each case
                        twice, as given and "dressed" in every property a
                        file gives (a colour index beside a true colour and
                        its name, transparency, line weight, line-type
                        scale), what it owns too. Each entity carries (1001
                        COPYCHECK) (1000 NAME), NAME its case, then a place,
                        a displacement, a direction, a distance and a scale
                        factor (1010 to 1013, 1040 to 1042).
compare PATH DX DY DZ   reads PATH, a save of that drawing after each entity
                        was copied once, moved by DX,DY,DZ, and prints:
                        "left NAME TYPE" for each case with no copy, then one
                        line per difference between a copy and what ezdxf
                        makes of the original moved the same way (its own
                        translate): every DXF attribute but handle and owner,
                        extended data, the attributes or vertices it owns and
                        their extension dictionaries, its extension
                        dictionary's xrecords; a dimension's copy draws no
                        picture of its original's. With no move, a copy
                        must also be its original's records group by group
                        (a SEQEND included) but for handles and owners.
"""
import math
import sys

import ezdxf
from ezdxf.math import Matrix44
from ezdxf.lldxf.tagger import ascii_tags_loader

APP = "COPYCHECK"


def make(path):
    doc = ezdxf.new("R2013")
    doc.appids.new(APP)
    doc.layers.add("ROUTE", color=3)
    doc.layers.add("VERTEX", color=5)
    doc.linetypes.add("DASHED", pattern=[0.6, 0.5, -0.1])
    doc.styles.add("NARROW", font="txt").dxf.width = 0.7
    block = doc.blocks.new("WELL")
    block.add_circle((0, 0), 1)
    block.add_attdef("NUM", (0, 0), dxfattribs={"height": 0.5})
    block.add_attdef("DEPTH", (0, -1), dxfattribs={"height": 0.5})
    add_cases(doc, "", lambda entity: None)
    add_cases(doc, " dressed", dress)
    doc.saveas(path)


# Every property a file gives an entity besides its own: a colour index
# beside a true colour and its name, a transparency, a line weight and a
# line-type scale; the attributes and vertices it owns dressed alike.
def dress(entity):
    for part in [entity] + owned(entity):
        part.dxf.color = 4
        part.dxf.true_color = 0x3C6E28
        part.dxf.color_name = "SITE$0$GREEN"
        part.dxf.lineweight = 25
        part.dxf.ltscale = 1.5
        part.transparency = 0.35


def add_cases(doc, suffix, dressed):
    msp = doc.modelspace()
    made = []

    def case(name, entity):
        entity.set_xdata(APP, [(1000, name + suffix), (1010, (1, 2, 3)), (1011, (4, 5, 6)), (1012, (1, 0, 0)),
                               (1013, (0, 0.6, 0.8)), (1040, 2.5), (1041, 3.5), (1042, 1.5)])
        made.append(entity)
        return entity

    line = case("line", msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "ROUTE"}))
    line.transparency = 0.5
    xrecord = line.new_extension_dict().add_xrecord("ROUTE_DATA")
    xrecord.reset([(1, "duct bank"), (40, 2.5), (70, 3)])
    case("line dashed true colour", msp.add_line((0, 1, 2), (3, 4, 5), dxfattribs={"linetype": "DASHED", "true_color": 0x1F80FF, "lineweight": 35, "ltscale": 2.0}))
    case("circle", msp.add_circle((5, 5), 2, dxfattribs={"color": 1}))
    case("circle mirrored", msp.add_circle((5, 5, 1), 2, dxfattribs={"extrusion": (0, 0, -1)}))
    case("arc oblique", msp.add_arc((1, 2, 3), 1.5, 10, 200, dxfattribs={"extrusion": (0.3, -0.4, 0.866)}))
    lw = case("lwpolyline", msp.add_lwpolyline([(0, 0, 0.5, 1, 0.2), (4, 0, 1, 2, 0), (4, 3, 0, 0, -0.5)], format="xyseb", dxfattribs={"elevation": 1.5, "const_width": 0}))
    lw.closed = True
    case("lwpolyline mirrored", msp.add_lwpolyline([(0, 0), (2, 1), (3, 3)], dxfattribs={"extrusion": (0, 0, -1)}))
    case("lwpolyline one vertex", msp.add_lwpolyline([(2, 3)], dxfattribs={"elevation": 1, "extrusion": (0, 0, -1)}))
    p2 = case("polyline 2d", msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"layer": "ROUTE", "color": 1}))
    for i, v in enumerate(p2.vertices):
        v.dxf.layer = "VERTEX"
        v.dxf.color = 4
        v.dxf.start_width = 0.5 * i
        v.dxf.end_width = 0.25 * i
        v.dxf.bulge = 0.1 * i
    case("polyline 3d", msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)]))
    face = case("polyface", msp.add_polyface())
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)])
    mesh = case("polymesh", msp.add_polymesh(size=(2, 2)))
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, m * n))
    case("point", msp.add_point((3, 3, 1), dxfattribs={"angle": 30}))
    case("text standard", msp.add_text("Standard", dxfattribs={"style": "Standard", "height": 2.0, "insert": (1, 1)}))
    centred = case("text centred", msp.add_text("Centred", dxfattribs={"style": "NARROW", "height": 1.0, "rotation": 15}))
    centred.set_pos((4, 4), align="MIDDLE_CENTER")
    case("text mirrored", msp.add_text("Mirrored", dxfattribs={"height": 1.0, "insert": (2, 3), "extrusion": (0, 0, -1)}))
    mtext = case("mtext", msp.add_mtext("Two\\Plines", dxfattribs={"insert": (2, 2), "char_height": 0.7, "width": 6}))
    mtext.dxf.line_spacing_factor = 1.5
    case("attdef", msp.add_attdef("TAG", (6, 6), dxfattribs={"height": 0.4, "prompt": "Tag?"}))
    well = case("insert with attributes", msp.add_blockref("WELL", (20, 20), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2}))
    well.add_attrib("NUM", "W1", (20, 20), dxfattribs={"layer": "VERTEX", "height": 0.5})
    well.add_attrib("DEPTH", "1.20", (20, 19), dxfattribs={"height": 0.5, "style": "NARROW"})
    depth = well.attribs[1].new_extension_dict().add_xrecord("DEPTH_SOURCE")
    depth.reset([(1, "surveyed"), (40, 1.2)])
    case("insert mirrored", msp.add_blockref("WELL", (25, 20), dxfattribs={"extrusion": (0, 0, -1)}))
    array = case("minsert", msp.add_blockref("WELL", (30, 30)))
    array.dxf.row_count = 2
    array.dxf.column_count = 3
    array.dxf.row_spacing = 5
    array.dxf.column_spacing = 4
    case("solid", msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"thickness": 0.5}))
    case("trace", msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)]))
    oblique = case("trace oblique", msp.add_trace([(0.3, 0.1), (1.7, 0.2), (0.1, 1.3), (1.9, 1.1)],
                                                  dxfattribs={"extrusion": (0.3, -0.4, 0.866), "thickness": 0.5}))
    oblique.transparency = 0.3
    case("3dface", msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 0), (0, 1, 0)]))
    case("spline", msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)]))
    case("ellipse", msp.add_ellipse((0, 0), (2, 0), 0.5))
    hatch = case("hatch", msp.add_hatch(color=2))
    hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])
    linear = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(5, 0))
    linear.render()
    case("dimension linear", linear.dimension)
    aligned = msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1)
    aligned.render()
    case("dimension aligned", aligned.dimension)
    # As an architecture program names them: its picture is its own all the same.
    named = msp.add_linear_dim(base=(0, 8), p1=(1, 0), p2=(5, 0))
    named.render()
    plain_name = "DIMBLOCK1-Level 1" + suffix.replace(" ", "-")
    doc.blocks.rename_block(named.dimension.dxf.geometry, plain_name)
    named.dimension.dxf.geometry = plain_name
    doc.blocks.get(plain_name).block.dxf.flags = 0
    case("dimension plain-named block", named.dimension)
    case("ray", msp.add_ray((1, 1), (1, 0)))
    case("xline", msp.add_xline((1, 1), (0, 1)))
    case("leader", msp.add_leader([(0, 0), (1, 1), (2, 1)]))
    case("mline", msp.add_mline([(0, 0), (4, 0), (4, 4)]))
    case("shape", msp.add_shape("NONE", (1, 1), 1))
    wipeout = case("wipeout", msp.add_wipeout([(0, 0), (2, 0), (2, 1)]))
    mesh_entity = case("mesh", msp.add_mesh())
    with mesh_entity.edit_data() as data:
        data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0)]
        data.faces = [(0, 1, 2)]
    del wipeout
    for entity in made:
        dressed(entity)


def name_of(entity):
    if not entity.has_xdata(APP):
        return None
    for code, value in entity.get_xdata(APP):
        if code == 1000:
            return value
    return None


def close(a, b):
    if isinstance(a, (tuple, list)) or hasattr(a, "x"):
        a, b = list(a), list(b)
        return len(a) == len(b) and all(close(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-9)
    return a == b


def attributes(entity):
    values = dict(entity.dxfattribs())
    for skipped in ("handle", "owner"):
        values.pop(skipped, None)
    return values


# An attribute one side leaves at its default and the other gives.
def value_of(entity, values, key):
    if key in values:
        return values[key]
    try:
        return entity.dxf.dxf_default_value(key)
    except Exception:
        return None


def compare_entities(where, expected, actual, out):
    a, b = attributes(expected), attributes(actual)
    for key in sorted(set(a) | set(b)):
        va, vb = value_of(expected, a, key), value_of(actual, b, key)
        if va is None or vb is None or not close(va, vb):
            out.append(f"{where}: {key} {a.get(key)!r} became {b.get(key)!r}")
    xa = [] if not expected.xdata else sorted((app, list(expected.xdata.get(app))) for app in expected.xdata.data)
    xb = [] if not actual.xdata else sorted((app, list(actual.xdata.get(app))) for app in actual.xdata.data)
    if str(xa) != str(xb):
        out.append(f"{where}: extended data {xa!r} became {xb!r}")


def owned(entity):
    if entity.dxftype() == "INSERT":
        return list(entity.attribs)
    if entity.dxftype() == "POLYLINE":
        return list(entity.vertices)
    return []


def xrecords(entity):
    if not entity.has_extension_dict:
        return []
    found = []
    for key, item in entity.get_extension_dict().items():
        tags = [(t.code, t.value) for t in item.tags] if item.dxftype() == "XRECORD" else item.dxftype()
        found.append((key, tags))
    return sorted(found, key=str)


# Each record of the file by handle, with the records it owns after it (up to SEQEND).
def records_by_handle(path):
    with open(path, encoding="utf-8") as stream:
        tags = list(ascii_tags_loader(stream))
    records, current = [], []
    for tag in tags:
        if tag.code == 0 and current:
            records.append(current)
            current = []
        current.append((tag.code, tag.value))
    records.append(current)
    found = {}
    for i, record in enumerate(records):
        handle = next((v for c, v in record if c == 5), None)
        if handle is None:
            continue
        group = [record]
        if record[0][1] in ("INSERT", "POLYLINE") and i + 1 < len(records) and records[i + 1][0][1] in ("ATTRIB", "VERTEX"):
            j = i + 1
            while j < len(records) and records[j - 1][0][1] != "SEQEND":
                group.append(records[j])
                j += 1
        found[handle] = group
    return found


def without_handles(group):
    return [[(c, "H" if c in (5, 330, 360) else v) for c, v in record] for record in group]


def compare(path, dx, dy, dz):
    doc = ezdxf.readfile(path)
    cases = {}
    for entity in doc.modelspace():
        name = name_of(entity)
        if name is not None:
            cases.setdefault(name, []).append(entity)
    records = records_by_handle(path) if (dx, dy, dz) == (0, 0, 0) else None
    out = []
    for name in sorted(cases):
        found = sorted(cases[name], key=lambda e: int(e.dxf.handle, 16))
        if len(found) == 1:
            out.append(f"left {name} {found[0].dxftype()}")
            continue
        if len(found) != 2:
            out.append(f"{name}: {len(found)} entities")
            continue
        original, copy = found
        where = f"{name} ({copy.dxftype()} {copy.dxf.handle})"
        expected = original.copy()
        if (dx, dy, dz) != (0, 0, 0):
            try:
                expected.translate(dx, dy, dz)
            except Exception:  # a kind ezdxf does not transform: what it is left as is checked apart
                out.append(f"{where}: ezdxf does not move a {copy.dxftype()}")
                continue
            # ezdxf's translate of a reference leaves its extended data,
            # where its transform (as of every other kind) moves a place.
            if expected.dxftype() == "INSERT" and expected.xdata:
                expected.xdata.transform(Matrix44.translate(dx, dy, dz))
        compare_entities(where, expected, copy, out)
        expected_owned, copy_owned = owned(expected), owned(copy)
        if len(expected_owned) != len(copy_owned):
            out.append(f"{where}: {len(expected_owned)} owned entities became {len(copy_owned)}")
        for i, (a, b) in enumerate(zip(expected_owned, copy_owned)):
            compare_entities(f"{where} {b.dxftype()} {i}", a, b, out)
            if xrecords(a) != xrecords(b):
                out.append(f"{where} {b.dxftype()} {i}: extension dictionary {xrecords(a)!r} became {xrecords(b)!r}")
        if xrecords(original) != xrecords(copy):
            out.append(f"{where}: extension dictionary {xrecords(original)!r} became {xrecords(copy)!r}")
        if copy.has_extension_dict and copy.get_extension_dict().dictionary.dxf.owner != copy.dxf.handle:
            out.append(f"{where}: its extension dictionary is not its own")
        if copy.dxftype() == "DIMENSION" and copy.dxf.get("geometry") == original.dxf.get("geometry"):
            out.append(f"{where}: drawn by its original's picture block {original.dxf.get('geometry')!r}")
        if records is not None:
            a, b = without_handles(records[original.dxf.handle]), without_handles(records[copy.dxf.handle])
            if a != b:
                out.append(f"{where}: records {a!r} became {b!r}")
    print("\n".join(out))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "compare":
        compare(sys.argv[2], *(float(v) for v in sys.argv[3:6]))
    else:
        sys.exit(__doc__)
