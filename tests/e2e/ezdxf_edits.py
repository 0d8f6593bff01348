"""Drawings made by ezdxf, edited by cadhost, checked against ezdxf.

    ezdxf_edits.py CADHOST

Makes a few drawings with a fixed seed: every kind of entity ezdxf makes, in
the world's plane, upside down (extrusion 0,0,-1, in a binary file) and
oblique, with text and
dimension styles, extended data, extension dictionaries holding xrecords,
block references with attributes and arrays of them. Each goes through
cadhost scripts (open and save; MOVE, ROTATE, SCALE and COPY of ALL; ERASE
ALL then U), and what the host saved, read by ezdxf, is compared with ezdxf's
reading of the given drawing, edited by ezdxf's own transform where the
script edits it.

Every entity must then be as ezdxf's transform makes it, or as it was given
and named among the kinds the host says it could not change ("2 HATCH, 1
MESH could not be changed: the host does not edit them."), in as many as it
left; a kind ezdxf cannot transform must be left and named. A copy keeps its
original as given and adds one copy of each entity, in order.

Prints one line a difference; exit status 1 when there is any.
"""
import math
import os
import random
import re
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf.math import Matrix44, Vec3
from ezdxf.render import forms

SEED = 106
BASE = Vec3(1, 2, 0)
EDITS = {
    # name: (script lines, ezdxf's matrix, whether the edit copies)
    "open and save": ([], None, False),
    "MOVE": (["MOVE", "ALL", "", "0,0", "10,5"], Matrix44.translate(10, 5, 0), False),
    "ROTATE": (["ROTATE", "ALL", "", "1,2", "30"],
               Matrix44.chain(Matrix44.translate(-1, -2, 0), Matrix44.z_rotate(math.radians(30)),
                              Matrix44.translate(1, 2, 0)), False),
    "SCALE": (["SCALE", "ALL", "", "1,2", "2"],
              Matrix44.chain(Matrix44.translate(-1, -2, 0), Matrix44.scale(2, 2, 2), Matrix44.translate(1, 2, 0)),
              False),
    "COPY": (["COPY", "ALL", "", "0,0", "10,5", ""], Matrix44.translate(10, 5, 0), True),
    "ERASE, U": (["ERASE", "ALL", "", "U"], None, False),
}
# name: (the extrusion of the entities that have one, the file's format)
DRAWINGS = {
    "flat": ((0, 0, 1), "asc"),
    "upside_down_binary": ((0, 0, -1), "bin"),
    "oblique": (tuple(Vec3(0.3, -0.4, 0.866).normalize()), "asc"),
}


# --- the drawings

def make(path, extrusion, fmt, rng):
    doc = ezdxf.new("R2018", setup=True)
    doc.appids.add("VEMK")
    doc.styles.add("Road", font="arial.ttf")
    doc.layers.add("WELLS", color=3)
    msp = doc.modelspace()

    def r(scale=10.0):
        return round(rng.uniform(-scale, scale), 3)

    def p():
        return (r(), r(), 0)

    ocs = {"extrusion": extrusion}
    msp.add_line(p(), (r(), r(), r()), dxfattribs={"color": 1})
    msp.add_point(p(), dxfattribs={"angle": 15})
    msp.add_circle(p(), 2.5, dxfattribs=dict(ocs, thickness=0.5))
    msp.add_arc(p(), 3, 10, 200, dxfattribs=dict(ocs, true_color=ezdxf.rgb2int((200, 30, 60))))
    msp.add_ellipse(p(), major_axis=(3, 1, 0), ratio=0.5)
    msp.add_spline([p(), p(), p(), p()])
    msp.add_lwpolyline([(0, 0, 1, 2, 0), (5, 0, 1, 2, 0.5), (5, 5, 1, 2, 0)], format="xyseb", dxfattribs=ocs)
    msp.add_lwpolyline([(1, 1), (4, 2), (6, 0)], dxfattribs=dict(ocs, const_width=0.3))
    msp.add_lwpolyline([(2, 1, 0.5, 0.5), (4, 3, 0.5, 0.5)], format="xyse")  # one width at every vertex, no 43
    poly = msp.add_polyline2d([(0, 0), (3, 1), (4, 4)], dxfattribs=dict(ocs, default_start_width=1,
                                                                       default_end_width=2))
    for v in poly.vertices:
        v.dxf.start_width, v.dxf.end_width = 1, 2
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 1, 2)])
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    mesh = msp.add_polymesh(size=(2, 2))
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m * 2.0, n * 3.0, m * n * 0.5))
    msp.add_text("K0+100", dxfattribs=dict(ocs, insert=p(), height=2.5, rotation=20, style="Road"))
    msp.add_text("W7", dxfattribs=dict(ocs, height=1.5)).set_placement(p(), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_mtext("two\\Plines", dxfattribs={"insert": p(), "char_height": 1.2, "style": "Road",
                                             "line_spacing_factor": 1.5})
    msp.add_solid([p(), p(), p(), p()], dxfattribs=ocs)
    msp.add_trace([p(), p(), p(), p()], dxfattribs=dict(ocs, thickness=0.25))
    msp.add_3dface([p(), p(), (r(), r(), r())])
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
    msp.add_xline(p(), (1, 1, 0))
    msp.add_ray(p(), (1, 0, 0))
    msp.add_leader([p(), p(), p()])
    msp.add_mline([p(), p(), p()])
    msp.add_mesh().vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0)]

    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1.0)
    well.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5})
    ref = msp.add_blockref("WELL", p(), dxfattribs=dict(ocs, rotation=30, layer="WELLS"))
    ref.add_auto_attribs({"NO": "W%d" % rng.randint(1, 99)})
    grid = msp.add_blockref("WELL", p())
    grid.grid(size=(2, 3), spacing=(4, 5))

    dims = [
        msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(6, 0), angle=rng.choice([0, 30, 90])),
        msp.add_aligned_dim(p1=(0, 0), p2=(4, 3), distance=2),
        msp.add_angular_dim_3p(base=(3, 3), center=(0, 0), p1=(5, 0), p2=(0, 5)),
        msp.add_angular_dim_2l(base=(5, 5), line1=((0, 0), (6, 0)), line2=((0, 0), (4, 4))),
        msp.add_diameter_dim(center=(10, 10), radius=3, angle=45),
        msp.add_radius_dim(center=(20, 10), radius=2, angle=60),
        msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 2)),
        msp.add_arc_dim_3p(base=(3, 3), center=(0, 0), p1=(5, 0), p2=(0, 5)),
    ]
    for dim in dims:
        dim.render()

    for i, e in enumerate(msp):
        if i % 3 == 0:
            e.set_xdata("VEMK", [(1000, "kept %d" % i), (1070, i), (1040, 0.5)])
        if i % 4 == 1:
            record = doc.objects.add_xrecord(e.new_extension_dict().dictionary.dxf.handle)
            record.reset([(1, "note"), (40, 2.5)])
            e.get_extension_dict().dictionary["VEMK_NOTE"] = record
    doc.saveas(path, fmt=fmt)


# --- the comparison

SKIPPED = {"handle", "owner"}
ANGLES = {"rotation", "angle", "start_angle", "end_angle", "text_rotation", "horizontal_direction", "oblique_angle"}


def same(a, b, angle=False):
    a, b = (tuple(v) if hasattr(v, "x") else v for v in (a, b))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        if angle:
            d = (a - b) % 360.0
            return min(d, 360.0 - d) <= 1e-6
        return abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))
    if hasattr(a, "__len__") and hasattr(b, "__len__") and not isinstance(a, str) and not isinstance(b, str):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def attributes(e):
    values = {}
    for name in e.dxf.all_existing_dxf_attribs():
        if name not in SKIPPED:
            values[name] = e.dxf.get(name)
    kind = e.dxftype()
    # A 2-D polyline's vertices lie at its elevation, whatever height they give.
    if kind == "VERTEX" and not e.dxf.get("flags", 0) & (32 | 64 | 128) and "location" in values:
        values["location"] = Vec3(values["location"]).replace(z=0)
    # A text at the left of its baseline has no use for an alignment point:
    # ezdxf's transform gives it the insertion point, the host keeps none.
    if kind in ("TEXT", "ATTRIB", "ATTDEF") and not e.dxf.get("halign", 0) and not e.dxf.get("valign", 0):
        values.pop("align_point", None)
    # An MTEXT's direction, given as an angle in its plane (50) or as a
    # world vector (11) of any length: the unit vector it stands for.
    if kind == "MTEXT":
        direction = values.pop("text_direction", None)
        angle = values.pop("rotation", None)
        if direction is None:
            direction = e.ocs().to_wcs(Vec3.from_deg_angle(angle or 0.0))
        values["text_direction"] = Vec3(direction).normalize()
    return values


def geometry(e):
    """The points of what an entity holds beside its attributes, in order."""
    kind = e.dxftype()
    points = []
    if kind == "SPLINE":
        points = list(e.control_points) + list(e.fit_points)
    elif kind == "HATCH":
        for path in e.paths:
            points += [v[:2] for v in getattr(path, "vertices", [])]
            for edge in getattr(path, "edges", []):
                points += [getattr(edge, name) for name in ("start", "end", "center") if hasattr(edge, name)]
    elif kind == "LEADER":
        points = list(e.vertices)
    elif kind == "MLINE":
        points = [v.location for v in e.vertices]
    elif kind == "MESH":
        points = list(e.vertices)
    return [tuple(p) for p in points]


def differences(given, saved):
    """How the entity saved differs from the one expected (empty: alike)."""
    if given.dxftype() != saved.dxftype():
        return ["%s where %s was expected" % (saved.dxftype(), given.dxftype())]
    found = []
    a, b = attributes(given), attributes(saved)
    for name in sorted(set(a) | set(b)):
        x = a.get(name, given.dxf.get_default(name))
        y = b.get(name, saved.dxf.get_default(name))
        if name == "extrusion":
            x, y = Vec3(x or (0, 0, 1)), Vec3(y or (0, 0, 1))
        if name == "geometry":  # a dimension's block: the same picture under any name
            continue
        if not same(x, y, name in ANGLES):
            found.append("%s %r, expected %r" % (name, y, x))
    if given.dxftype() == "LWPOLYLINE" and not same(list(given.get_points()), list(saved.get_points())):
        found.append("points %s, expected %s" % (list(saved.get_points()), list(given.get_points())))
    if given.dxftype() == "POLYLINE":
        for i, (v, w) in enumerate(zip(given.vertices, saved.vertices)):
            found += ["vertex %d: %s" % (i, d) for d in differences(v, w)]
        if len(given.vertices) != len(saved.vertices):
            found.append("%d vertices, expected %d" % (len(saved.vertices), len(given.vertices)))
    if given.dxftype() == "INSERT":
        for v, w in zip(given.attribs, saved.attribs):
            found += ["attribute %s: %s" % (v.dxf.tag, d) for d in differences(v, w)]
        if len(given.attribs) != len(saved.attribs):
            found.append("%d attributes, expected %d" % (len(saved.attribs), len(given.attribs)))
    if not same(geometry(given), geometry(saved)):
        found.append("points %s, expected %s" % (geometry(saved), geometry(given)))
    # A dimension's picture goes with it (its block, unless drawn from a copy of it at 12).
    if given.dxftype() in ("DIMENSION", "ARC_DIMENSION"):
        x, y = given.get_geometry_block(), saved.get_geometry_block()
        if (x is None) != (y is None):
            found.append("picture block %s, expected %s" % (y is not None, x is not None))
        elif x is not None:
            for i, (v, w) in enumerate(zip(x, y)):
                found += ["picture %d %s: %s" % (i, v.dxftype(), d) for d in differences(v, w)]
    for app in ("VEMK",):
        x = list(given.get_xdata(app)) if given.has_xdata(app) else None
        y = list(saved.get_xdata(app)) if saved.has_xdata(app) else None
        if not same([list(t) for t in x or []], [list(t) for t in y or []]) or (x is None) != (y is None):
            found.append("xdata %s: %s, expected %s" % (app, y, x))
    if given.has_extension_dict != saved.has_extension_dict:
        found.append("extension dictionary %s, expected %s" % (saved.has_extension_dict, given.has_extension_dict))
    elif given.has_extension_dict:
        x, y = given.get_extension_dict().dictionary, saved.get_extension_dict().dictionary
        if sorted(x.keys()) != sorted(y.keys()):
            found.append("extension dictionary keys %s, expected %s" % (sorted(y.keys()), sorted(x.keys())))
    return found


def named_left(output, verb):
    """The counts by kind of the message "N KIND, ... could not be VERB: ..."."""
    match = re.search(r"\n([^\n]*) could not be %s: the host does not edit them" % verb, output)
    counts = {}
    if match:
        for part in match.group(1).split(", "):
            number, kind = part.split(" ", 1)
            counts[kind] = int(number)
    return counts


def transformed(e, matrix):
    """ezdxf's transform of the entity, or None when ezdxf cannot."""
    try:
        e.transform(matrix)
        return True
    except (NotImplementedError, ezdxf.math.NonUniformScalingError, AttributeError, TypeError):
        return False


def check(given_path, saved_path, output, edit):
    lines, matrix, copies = EDITS[edit]
    given = ezdxf.readfile(given_path)
    expected = ezdxf.readfile(given_path)  # edited in place by ezdxf
    saved = ezdxf.readfile(saved_path)
    saved_by_handle = {e.dxf.handle: e for e in saved.modelspace()}
    problems = []
    left_counts = {}
    originals = list(given.modelspace())
    for original, wanted in zip(originals, list(expected.modelspace())):
        handle = original.dxf.handle
        if copies:
            # The original stays as it was; its copy is checked below.
            host = saved_by_handle.get(handle)
            if host is None or differences(original, host):
                problems.append("%s %s: the original changed" % (original.dxftype(), handle))
            continue
        host = saved_by_handle.get(handle)
        if host is None:
            problems.append("%s %s: not in the saved drawing" % (original.dxftype(), handle))
            continue
        if matrix is None:
            problems += ["%s %s: %s" % (original.dxftype(), handle, d) for d in differences(original, host)]
            continue
        edited = transformed(wanted, matrix)
        if edited and not differences(wanted, host):
            continue
        if not differences(original, host):
            left_counts[original.dxftype()] = left_counts.get(original.dxftype(), 0) + 1
            continue
        diffs = differences(wanted, host) if edited else differences(original, host)
        problems += ["%s %s: %s" % (original.dxftype(), handle, d) for d in diffs]
    if copies:
        made = [e for e in saved.modelspace() if e.dxf.handle not in {o.dxf.handle for o in originals}]
        by_kind = {}
        for e in made:
            by_kind.setdefault(e.dxftype(), []).append(e)
        for original, wanted in zip(originals, list(expected.modelspace())):
            kind = original.dxftype()
            if not transformed(wanted, matrix):
                left_counts[kind] = left_counts.get(kind, 0) + 1
                continue
            if not by_kind.get(kind):
                left_counts[kind] = left_counts.get(kind, 0) + 1
                continue
            copy = by_kind[kind].pop(0)
            problems += ["copy of %s %s: %s" % (kind, original.dxf.handle, d) for d in differences(wanted, copy)]
        for kind, rest in by_kind.items():
            if rest:
                problems.append("%d copies of %s more than there were" % (len(rest), kind))
    if matrix is not None:
        named = named_left(output, "copied" if copies else "changed")
        if named != left_counts:
            problems.append("named as left %s, left %s" % (named, left_counts))
    return problems


def run(cadhost, folder, drawing, edit):
    lines = EDITS[edit][0]
    script = os.path.join(folder, "edit.scr")
    with open(script, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    saved = os.path.join(folder, "saved.dxf")
    if os.path.exists(saved):
        os.remove(saved)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
    done = subprocess.run([cadhost, "--profile", os.path.join(folder, "profile"), "--open", drawing, "--script",
                           script, "--save", saved], capture_output=True, text=True, env=env, timeout=120)
    if done.returncode != 0:
        return None, "exit %d: %s%s" % (done.returncode, done.stdout[-500:], done.stderr[-500:])
    return saved, done.stdout


def main():
    cadhost = sys.argv[1]
    rng = random.Random(SEED)
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for name, (extrusion, fmt) in DRAWINGS.items():
            drawing = os.path.join(folder, name + ".dxf")
            make(drawing, extrusion, fmt, rng)
            for edit in EDITS:
                saved, output = run(cadhost, folder, drawing, edit)
                problems = [output] if saved is None else check(drawing, saved, output, edit)
                for problem in problems:
                    print("%s, %s: %s" % (name, edit, problem))
                failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
