"""Drawings made by ezdxf, edited by cadhost, checked against ezdxf.

    ezdxf_edits.py CADHOST

Makes a few drawings with a fixed seed: every kind of entity ezdxf makes, in
the world's plane, upside down (extrusion 0,0,-1, in a binary file) and
oblique, with text and dimension styles, thicknesses, extended data that
holds places, directions and lengths (1010 to 1013, 1040 to 1042), extension
dictionaries holding xrecords, block references with attributes (one on a
locked layer, with a dictionary of its own) and arrays of them, a dimension
whose picture block has a plain name and a polyline of one vertex. Each goes
through cadhost scripts (open and save; MOVE, ROTATE, SCALE and COPY of ALL;
ERASE ALL then U), and what the host saved, read by ezdxf, is compared with
ezdxf's reading of the given drawing, edited by ezdxf's own transform where
the script edits it.

Every entity must then be as ezdxf's transform makes it, or as it was given
and named among the kinds the host says it could not change ("2 HATCH, 1
MESH could not be changed: the host does not edit them."), in as many as it
left; a kind ezdxf cannot transform must be left and named, and a kind the
host edits is never left. A copy keeps its original as given and adds one
copy of each entity, in order.

Three more drawings: block references (mirrored, scaled unevenly, arrays of
them, references nested with their attributes and arrays) exploded, each
piece compared with ezdxf's own explode of its reference (its multi_insert()
for arrays: cell by cell); and a drawing with dimensions and an R12 drawing
without handles, edited, saved under another name and given back by U, whose
save must then be the plain save's, group by group, but for the next handle
($HANDSEED: handles a save gave are not given again).

Four drawings ask every edit one question of each entity, can it be done
exactly, and check that the host either does it as ezdxf (or a rule worked
by hand, where ezdxf approximates) does, keeping every property, or leaves
the entity whole and says why, truly: POLYLINEs on a locked layer or with
their vertices on one, moved, copied and exploded (in blocks too); polylines
with transparency, both colours and widths exploded; references scaled
unevenly holding an MTEXT, thick lines and points, a slanted text, a
polyline with widths and a solid whose thickness the scale would lean; and
references, attributes and vertices with a colour index beside a true
colour, copied in place.

Prints one line a difference; exit status 1 when there is any.
"""
import io
import math
import os
import random
import re
import subprocess
import sys
import tempfile

import ezdxf
import ezdxf.explode
from ezdxf.math import Matrix44, Vec3, arc_angle_span_deg, ellipse_param_span
from ezdxf.render import forms

SEED = 106
BASE = Vec3(1, 2, 0)
EDITS = {
    # name: (script lines, ezdxf's matrix, whether the edit copies); {folder}
    # in a line is the scratch folder
    "open and save": ([], None, False),
    "MOVE": (["MOVE", "ALL", "", "0,0", "10,5"], Matrix44.translate(10, 5, 0), False),
    "ROTATE": (["ROTATE", "ALL", "", "1,2", "30"],
               Matrix44.chain(Matrix44.translate(-1, -2, 0), Matrix44.z_rotate(math.radians(30)),
                              Matrix44.translate(1, 2, 0)), False),
    "SCALE": (["SCALE", "ALL", "", "1,2", "2"],
              Matrix44.chain(Matrix44.translate(-1, -2, 0), Matrix44.scale(2, 2, 2), Matrix44.translate(1, 2, 0)),
              False),
    "COPY": (["COPY", "ALL", "", "0,0", "10,5", ""], Matrix44.translate(10, 5, 0), True),
    "COPY in place": (["COPY", "ALL", "", "0,0", "0,0", ""], Matrix44(), True),
    "ERASE, U": (["ERASE", "ALL", "", "U"], None, False),
    # Checked apart: against ezdxf's explode, and against the plain save
    # (which the first checks as open and save does, the others keep).
    "EXPLODE": (["EXPLODE", "ALL", ""], None, False),
    "plain save": ([], None, False),
    "MOVE, SAVEAS, U": (["MOVE", "ALL", "", "0,0", "10,5", "SAVEAS", "{folder}/saved as.dxf", "U"], None, False),
    "COPY, SAVEAS, U": (["COPY", "ALL", "", "0,0", "10,5", "", "SAVEAS", "{folder}/saved as.dxf", "U"], None, False),
    "ERASE, SAVEAS, U": (["ERASE", "ALL", "", "SAVEAS", "{folder}/saved as.dxf", "U"], None, False),
    "COPY, U": (["COPY", "ALL", "", "0,0", "10,5", "", "U"], None, False),
    "EXPLODE, U": (["EXPLODE", "ALL", "", "U"], None, False),
}
GIVEN_BACK = ("MOVE, SAVEAS, U", "COPY, SAVEAS, U", "ERASE, SAVEAS, U", "COPY, U", "EXPLODE, U")
EVERY_EDIT = ["open and save", "MOVE", "ROTATE", "SCALE", "COPY", "ERASE, U"]


# --- the drawings

# Extended data of every meaning a transform gives a value (with the plain
# point and real, which stay): a place, a displacement, a direction, a
# distance and a scale factor.
def placed_xdata(rng):
    def r():
        return round(rng.uniform(-10, 10), 3)
    return [(1010, (r(), r(), r())), (1011, (r(), r(), r())), (1012, (r(), r(), 0)), (1013, (0.6, 0.8, 0)),
            (1040, 0.5), (1041, round(rng.uniform(0.5, 5), 3)), (1042, round(rng.uniform(0.5, 2), 3))]


def make(path, extrusion, fmt, rng):
    doc = ezdxf.new("R2018", setup=True)
    doc.appids.add("VEMK")
    doc.styles.add("Road", font="arial.ttf")
    doc.layers.add("WELLS", color=3)
    doc.layers.add("LABELS", color=2)
    msp = doc.modelspace()

    def r(scale=10.0):
        return round(rng.uniform(-scale, scale), 3)

    def p():
        return (r(), r(), 0)

    ocs = {"extrusion": extrusion}
    msp.add_line(p(), (r(), r(), r()), dxfattribs={"color": 1, "thickness": 0.4})
    msp.add_point(p(), dxfattribs={"angle": 15, "thickness": 0.6})
    msp.add_circle(p(), 2.5, dxfattribs=dict(ocs, thickness=0.5))
    msp.add_arc(p(), 3, 10, 200, dxfattribs=dict(ocs, true_color=ezdxf.rgb2int((200, 30, 60)), thickness=-0.7))
    msp.add_ellipse(p(), major_axis=(3, 1, 0), ratio=0.5)
    msp.add_spline([p(), p(), p(), p()])
    msp.add_lwpolyline([(0, 0, 1, 2, 0), (5, 0, 1, 2, 0.5), (5, 5, 1, 2, 0)], format="xyseb",
                       dxfattribs=dict(ocs, thickness=0.3))
    msp.add_lwpolyline([(1, 1), (4, 2), (6, 0)], dxfattribs=dict(ocs, const_width=0.3))
    msp.add_lwpolyline([(2, 1, 0.5, 0.5), (4, 3, 0.5, 0.5)], format="xyse")  # one width at every vertex, no 43
    msp.add_lwpolyline([p()], dxfattribs=dict(ocs, elevation=1.5))  # one vertex
    poly = msp.add_polyline2d([(0, 0), (3, 1), (4, 4)], dxfattribs=dict(ocs, default_start_width=1,
                                                                       default_end_width=2, thickness=0.8))
    for v in poly.vertices:
        v.dxf.start_width, v.dxf.end_width = 1, 2
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 1, 2)])
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    mesh = msp.add_polymesh(size=(2, 2))
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m * 2.0, n * 3.0, m * n * 0.5))
    msp.add_text("K0+100", dxfattribs=dict(ocs, insert=p(), height=2.5, rotation=20, style="Road", thickness=0.2))
    msp.add_text("W7", dxfattribs=dict(ocs, height=1.5)).set_placement(p(), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_attdef("DEPTH", p(), dxfattribs=dict(ocs, height=0.8, rotation=10, thickness=0.9))
    msp.add_mtext("two\\Plines", dxfattribs={"insert": p(), "char_height": 1.2, "style": "Road",
                                             "line_spacing_factor": 1.5})
    msp.add_solid([p(), p(), p(), p()], dxfattribs=dict(ocs, thickness=1.2))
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
    # The well's number on a layer locked against edits: it goes where its
    # reference goes, with a dictionary of its own.
    number = ref.attribs[0]
    number.dxf.layer = "LABELS"
    number.set_xdata("VEMK", [(1000, "number")] + placed_xdata(rng))
    record = doc.objects.add_xrecord(number.new_extension_dict().dictionary.dxf.handle)
    record.reset([(1, "well number"), (70, 7)])
    number.get_extension_dict().dictionary["VEMK_NUMBER"] = record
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
        msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(8, 0)),
    ]
    for dim in dims:
        dim.render()
    # A picture block of a plain name, as an architecture program names them.
    named = dims[-1].dimension
    doc.blocks.rename_block(named.dxf.geometry, "DIMBLOCK1-Level 1")
    named.dxf.geometry = "DIMBLOCK1-Level 1"
    doc.blocks.get("DIMBLOCK1-Level 1").block.dxf.flags = 0

    for i, e in enumerate(msp):
        if i % 3 == 0:
            e.set_xdata("VEMK", [(1000, "kept %d" % i), (1070, i)] + placed_xdata(rng))
        if i % 4 == 1:
            record = doc.objects.add_xrecord(e.new_extension_dict().dictionary.dxf.handle)
            record.reset([(1, "note"), (40, 2.5)])
            e.get_extension_dict().dictionary["VEMK_NOTE"] = record
    doc.layers.get("LABELS").lock()
    doc.saveas(path, fmt=fmt)


def make_every_kind(extrusion, fmt):
    return lambda path, rng: make(path, extrusion, fmt, rng)


# Block references to explode: mirrored, scaled unevenly (one whose circle
# no even scale would keep a circle, which the host leaves whole and names),
# arrays of them, and references holding a reference with attributes (one
# with a dictionary of its own) and an array with attributes.
def make_references(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    doc.appids.add("VEMK")
    msp = doc.modelspace()

    dot = doc.blocks.new("DOT")
    dot.add_circle((0, 0), 0.5)
    dot.add_attdef("ID", (0.6, 0), dxfattribs={"height": 0.3})

    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1.0, dxfattribs={"thickness": 0.5})
    well.add_arc((0, 0), 1.5, 20, 160)
    edge = well.add_line((-1, -1), (1, -1), dxfattribs={"thickness": 0.2})
    edge.transparency = 0.5
    edge.set_xdata("VEMK", [(1000, "edge")] + placed_xdata(rng))
    record = edge.new_extension_dict().add_xrecord("VEMK_EDGE")
    record.reset([(1, "duct bank"), (40, 2.5)])
    well.add_text("up", dxfattribs={"insert": (-0.5, 1.2), "height": 0.4, "rotation": 20, "thickness": 0.1})
    well.add_solid([(-1, -2), (1, -2), (-1, -2.5), (1, -2.5)], dxfattribs={"thickness": 0.3})
    well.add_lwpolyline([(-1, 2, 0.1, 0.2, 0.3), (1, 2, 0.2, 0.1, 0)], format="xyseb")
    well.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5})

    frame = doc.blocks.new("FRAME")
    frame.add_line((0, 0), (4, 0)).set_xdata("VEMK", [(1000, "frame")] + placed_xdata(rng))
    frame.add_lwpolyline([(0, 0), (4, 0), (4, 2), (0, 2)], dxfattribs={"const_width": 0.2, "closed": True,
                                                                        "thickness": 0.4})
    frame.add_text("K0+060", dxfattribs={"insert": (0.5, 0.5), "height": 0.5, "rotation": 30})
    frame.add_point((2, 1), dxfattribs={"thickness": 0.7})
    frame.add_solid([(0, 0), (1, 0), (0, 1)], dxfattribs={"thickness": 0.3})
    inner = frame.add_blockref("DOT", (3, 1))
    inner.add_auto_attribs({"ID": "F1"})

    round_ = doc.blocks.new("ROUND")
    round_.add_circle((0, 0), 1.0)

    pair = doc.blocks.new("PAIR")
    nested = pair.add_blockref("WELL", (0, 0), dxfattribs={"rotation": 15})
    nested.add_auto_attribs({"NO": "N1"})
    record = doc.objects.add_xrecord(nested.attribs[0].new_extension_dict().dictionary.dxf.handle)
    record.reset([(1, "nested number")])
    nested.attribs[0].get_extension_dict().dictionary["VEMK_NUMBER"] = record
    cells = pair.add_blockref("DOT", (5, 0), dxfattribs={"rotation": 10})
    cells.add_auto_attribs({"ID": "C"})
    cells.grid(size=(2, 2), spacing=(1.5, 2))

    mirrored = msp.add_blockref("WELL", (10, 0), dxfattribs={"yscale": -1, "rotation": 30})
    mirrored.add_auto_attribs({"NO": "W1"})
    record = doc.objects.add_xrecord(mirrored.attribs[0].new_extension_dict().dictionary.dxf.handle)
    record.reset([(1, "mirrored number")])
    mirrored.attribs[0].get_extension_dict().dictionary["VEMK_NUMBER"] = record
    msp.add_blockref("WELL", (20, 0), dxfattribs={"xscale": -1.5, "yscale": 1.5, "zscale": 1.5})
    msp.add_blockref("FRAME", (0, 10), dxfattribs={"xscale": 2, "yscale": 0.5})
    msp.add_blockref("FRAME", (10, 10), dxfattribs={"xscale": 0.001, "yscale": 0.001})
    msp.add_blockref("ROUND", (20, 10), dxfattribs={"xscale": 2})
    array = msp.add_blockref("DOT", (0, 20), dxfattribs={"rotation": 15})
    array.add_auto_attribs({"ID": "A"})
    array.grid(size=(2, 3), spacing=(4, 5))
    msp.add_blockref("PAIR", (10, 20), dxfattribs={"rotation": 45, "xscale": 1.5, "yscale": 1.5, "zscale": 1.5})
    doc.saveas(path)


# Dimensions of the host's own kind (aligned, whose picture a save draws
# again once one changed) and one kept as read, with a line.
def make_dimensions(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    for i in range(3):
        dim = msp.add_aligned_dim(p1=(0, 10 * i), p2=(4, 3 + 10 * i + rng.random()), distance=2)
        dim.render()
        dim.dimension.dxf.dimtype = 1 | 32  # aligned, drawn by its block
    msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(6, 0)).render()
    doc.saveas(path)


# The groups of an R12 drawing without handles, as (code, value) pairs.
def without_handles(doc):
    stream = io.StringIO()
    doc.write(stream)
    groups = stream.getvalue().split("\n")
    kept = []
    for code, value in zip(groups[0::2], groups[1::2]):
        if code.strip() in ("5", "105"):
            continue
        if kept and kept[-1][1] == "$HANDSEED":
            kept.pop()  # its handle went with the others
        if kept and kept[-1][1] == "$HANDLING" and code.strip() == "70":
            value = "0"
        kept.append((code, value))
    return kept


def write_groups(path, groups):
    with open(path, "w") as f:
        f.write("".join("%s\n%s\n" % group for group in groups))


def records(groups):
    """The groups cut into records, each from a group 0 on."""
    starts = [i for i, (code, _) in enumerate(groups) if code.strip() == "0"] + [len(groups)]
    return [groups[a:b] for a, b in zip(starts, starts[1:])]


# An R12 drawing without handles: blocks, a reference with attributes and a
# 2-D polyline, whose BLOCK, ENDBLK and SEQEND records the host gives handles.
def make_r12(path, rng):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1)
    well.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5})
    msp.add_line((0, 0), (10, 0))
    ref = msp.add_blockref("WELL", (5, 5))
    ref.add_auto_attribs({"NO": "W%d" % rng.randint(1, 99)})
    msp.add_polyline2d([(0, 0), (3, 1), (4, 4)])
    write_groups(path, without_handles(doc))


# An R12 drawing without handles as converters write one: no blocks at all,
# not even the model and paper space's, which the host adds as it reads and
# gives the handles of their BLOCK and ENDBLK records; a light-weight
# polyline (a later kind some writers put in such files) that EXPLODE breaks
# into pieces, which take handles.
def make_r12_without_blocks(path, rng):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_circle((rng.uniform(0, 5), 3), 2)
    msp.add_text("K0+100", dxfattribs={"insert": (1, 1), "height": 0.5})
    groups, in_blocks = [], False
    for record in records(without_handles(doc)):
        if record[0][1] == "SECTION":
            in_blocks = record[1][1] == "BLOCKS"
        if not in_blocks:
            groups += record
        elif record[0][1] == "ENDSEC":
            in_blocks = False
    at = max(i for i, group in enumerate(groups) if group[1] == "ENDSEC")  # the entities'
    polyline = [("0", "LWPOLYLINE"), ("100", "AcDbEntity"), ("8", "0"), ("100", "AcDbPolyline"), ("90", "3"),
                ("70", "0"), ("10", "0"), ("20", "5"), ("42", "0.5"), ("10", "4"), ("20", "5"), ("10", "4"), ("20", "9")]
    write_groups(path, groups[:at] + polyline + groups[at:])


# Full turns: arcs from 0 to 360, 90 to 450, 33.3 to 393.3 (a rounding apart
# once in radians) and -90 to 270, upright and oblique, and as a symbol
# library holds them in a block (its references turned, scaled and
# mirrored); whole ellipses from parameter 0 and from 1; an arc across 0.
FULL_TURNS = [(0, 360), (90, 450), (33.3, 393.3), (-90, 270)]


def make_full_turns(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    symbol = doc.blocks.new("SYMBOL")
    for i, (start, end) in enumerate(FULL_TURNS):
        symbol.add_arc((0, 0), 1 + i, start, end)
        msp.add_arc((rng.uniform(-5, 5), rng.uniform(-5, 5)), 2 + i, start, end)
        msp.add_arc((1, 2, 3), 1.5 + i, start, end, dxfattribs={"extrusion": Vec3(0.3, -0.4, 0.866).normalize()})
    msp.add_arc((0, 0), 9, 270, 90)
    msp.add_ellipse((0, 0), major_axis=(3, 1, 0), ratio=0.5)
    msp.add_ellipse((1, 1), major_axis=(2, 1, 0), ratio=0.4, start_param=1, end_param=1 + 2 * math.pi)
    msp.add_blockref("SYMBOL", (10, 0))
    msp.add_blockref("SYMBOL", (20, 0), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2, "zscale": 2})
    msp.add_blockref("SYMBOL", (30, 0), dxfattribs={"xscale": -1})
    doc.saveas(path)


# Table records as programs write them, leaving out each group at its
# default: dimension styles without the colours of their lines and text
# (176 to 178) and their sizes, one used by a dimension; a view, a UCS, a
# text style and the viewport configuration without their values.
RECORD_HEAD = {"0", "2", "5", "70", "100", "102", "105", "330", "360"}


def make_records_at_defaults(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    for name in ("AT_DEFAULTS", "USED"):
        doc.dimstyles.new(name)
    doc.views.new("AT_DEFAULTS")
    doc.ucs.new("AT_DEFAULTS")
    doc.styles.new("AT_DEFAULTS", dxfattribs={"font": "txt"})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_aligned_dim(p1=(0, 0), p2=(4, 3 + rng.random()), distance=2, dimstyle="USED").render()
    stream = io.StringIO()
    doc.write(stream)
    lines = stream.getvalue().split("\n")
    kept = []
    for record in records(list(zip(lines[0::2], lines[1::2]))):
        if any(code.strip() == "2" and value in ("AT_DEFAULTS", "USED", "*Active") for code, value in record):
            record = [(code, value) for code, value in record if code.strip() in RECORD_HEAD]
        kept += record
    write_groups(path, kept)


# --- can it be done exactly?

def locked(doc):
    layer = doc.layers.add("LOCKED", color=1)
    doc.layers.add("FREE", color=2)
    return layer


# POLYLINEs of a locked layer, or with their vertices on one: in blocks
# (exploding a reference makes new entities, on whatever layer; the block's
# own are not edited) and in model space on a free layer (its vertices are
# parts of it: its own layer is the one that counts), beside a POLYLINE and
# a LINE of the locked layer, which no edit but a copy takes.
def make_locked_polylines(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    layer = locked(doc)
    msp = doc.modelspace()

    def on_layers(polyline, own, vertices):
        polyline.dxf.layer = own
        for v in polyline.vertices:
            v.dxf.layer = vertices
        return polyline

    on_layers(doc.blocks.new("P2D").add_polyline2d([(0, 0), (3, 1), (4, 4)]), "LOCKED", "LOCKED")
    on_layers(doc.blocks.new("P3D").add_polyline3d([(0, 0, 0), (3, 1, 2), (4, 4, 1)]), "LOCKED", "LOCKED")
    on_layers(doc.blocks.new("P2DV").add_polyline2d([(0, 0, 0.5), (3, 1, 0), (4, 4, 0)], format="xyb"), "FREE",
              "LOCKED")
    msp.add_blockref("P2D", (0, 0))
    msp.add_blockref("P2D", (10, 0), dxfattribs={"rotation": 30})
    msp.add_blockref("P3D", (20, 0))
    msp.add_blockref("P3D", (0, 0))
    msp.add_blockref("P2DV", (30, 0), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2})
    on_layers(msp.add_polyline2d([(0, 10), (3, 11), (4, 14)]), "FREE", "LOCKED")
    on_layers(msp.add_polyline3d([(10, 10, 0), (13, 11, 1), (14, 14, 2)]), "FREE", "LOCKED")
    on_layers(msp.add_polyline2d([(20, 10), (23, 11), (24, 14)]), "LOCKED", "FREE")
    msp.add_line((30, 10), (34, 14), dxfattribs={"layer": "LOCKED"})
    layer.lock()
    doc.saveas(path)


# Polylines as EXPLODE takes them apart: with transparency, a colour index
# beside a true colour and its name, a line weight, extended data and a
# thickness, into lines and arcs that keep them all; with widths, which no
# line or arc holds, left whole.
def make_polyline_pieces(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    doc.appids.add("VEMK")
    msp = doc.modelspace()
    dressed = {"color": 3, "true_color": ezdxf.rgb2int((16, 32, 48)), "color_name": "SITE$0$ROAD",
               "lineweight": 35}
    light = msp.add_lwpolyline([(0, 0, 0), (5, 0, 0.5), (5, 5, 0)], format="xyb",
                               dxfattribs=dict(dressed, thickness=0.25))
    flat = msp.add_polyline2d([(10, 0), (13, 1), (14, 4)], dxfattribs={"color": 5})
    flat.vertices[0].dxf.bulge = -0.3
    spatial = msp.add_polyline3d([(20, 0, 0), (23, 1, 1), (24, 4, 2)], dxfattribs=dressed)
    for e, transparency in ((light, 0.4), (flat, 0.3), (spatial, 0.6)):
        e.transparency = transparency
        e.set_xdata("VEMK", [(1000, "route")] + placed_xdata(rng))
    banded = msp.add_lwpolyline([(0, 10), (5, 10), (5, 15)], dxfattribs={"const_width": 0.5})
    banded.transparency = 0.2
    msp.add_lwpolyline([(0, 20, 0, 0.5), (5, 20, 0.5, 0), (5, 25, 0, 0)], format="xyse")
    wide = msp.add_polyline2d([(10, 10), (13, 11), (14, 14)], dxfattribs={"default_start_width": 0.2,
                                                                         "default_end_width": 0.2})
    for v in wide.vertices:
        v.dxf.start_width = v.dxf.end_width = 0.2
    tapered = msp.add_polyline2d([(20, 10), (23, 11), (24, 14)])
    tapered.vertices[1].dxf.end_width = 0.3
    msp.add_line((30, 0), (34, 4))
    doc.saveas(path)


# References scaled unevenly (and one evenly) holding what such a scale
# takes exactly (a thick line and point with an oblique extrusion, whose
# walls the scale turns as vectors; a slanted text; a plain frame) and what
# it does not (an MTEXT, whose lines hold no slant or width factor; a
# polyline with widths; a solid whose thickness it would lean off the
# solid's plane), with attributes of a colour index beside a true colour.
def make_uneven_references(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    doc.appids.add("VEMK")
    msp = doc.modelspace()
    oblique = tuple(Vec3(0.3, -0.4, 0.866).normalize())
    doc.blocks.new("NOTE").add_mtext("two\\Plines", dxfattribs={"insert": (0, 0), "char_height": 1, "width": 5})
    wall = doc.blocks.new("WALL")
    wall.add_line((0, 0), (2, 0), dxfattribs={"thickness": 1.5, "extrusion": oblique})
    wall.add_line((0, 1), (2, 1), dxfattribs={"thickness": 0.5})
    wall.add_point((1, 1), dxfattribs={"thickness": 1.5, "extrusion": oblique})
    wall.add_attdef("NO", (0, 2), dxfattribs={"height": 0.5})
    doc.blocks.new("SLANT").add_text("K0+100", dxfattribs={"insert": (0, 0), "height": 1, "rotation": 20,
                                                           "oblique": 15, "width": 0.8})
    doc.blocks.new("BAND").add_lwpolyline([(0, 0), (4, 0), (4, 2)], dxfattribs={"const_width": 0.2})
    doc.blocks.new("LEAN").add_solid([(0, 0), (1, 0), (0, 1)], dxfattribs={"thickness": 0.3, "extrusion": oblique})
    bare = doc.blocks.new("BARE")
    bare.add_line((0, 0), (4, 0)).set_xdata("VEMK", [(1000, "frame")] + placed_xdata(rng))
    bare.add_text("K0+060", dxfattribs={"insert": (0.5, 0.5), "height": 0.5, "rotation": 30})
    bare.add_point((2, 1), dxfattribs={"thickness": 0.7})
    bare.add_solid([(0, 0), (1, 0), (0, 1)], dxfattribs={"thickness": 0.3})
    uneven = {"xscale": 2, "yscale": 0.5, "zscale": 1.25}
    msp.add_blockref("NOTE", (0, 0), dxfattribs=uneven)
    msp.add_blockref("NOTE", (0, 10), dxfattribs={"xscale": 1.5, "yscale": 1.5, "zscale": 1.5, "rotation": 30})
    number = msp.add_blockref("WALL", (10, 0), dxfattribs=dict(uneven, rotation=10))
    number.add_auto_attribs({"NO": "W1"})
    number.attribs[0].dxf.color = 4
    number.attribs[0].dxf.true_color = ezdxf.rgb2int((64, 32, 16))
    msp.add_blockref("SLANT", (20, 0), dxfattribs=uneven)
    msp.add_blockref("BAND", (30, 0), dxfattribs=uneven)
    msp.add_blockref("BAND", (30, 10), dxfattribs={"xscale": 2, "yscale": 2})
    msp.add_blockref("LEAN", (40, 0), dxfattribs=uneven)
    msp.add_blockref("LEAN", (40, 10), dxfattribs={"xscale": 0.5, "yscale": 0.5, "zscale": 0.5})
    msp.add_blockref("BARE", (50, 0), dxfattribs={"xscale": 2, "yscale": 0.5})
    doc.saveas(path)


# Entities with a colour index beside a true colour (and its name, a
# transparency, a line weight), owning attributes and vertices of their own
# such colours: a copy in place is each to the last digit.
def make_true_colours(path, rng):
    doc = ezdxf.new("R2018", setup=True)
    doc.appids.add("VEMK")
    msp = doc.modelspace()

    def dressed(e, index, rgb):
        e.dxf.color = index
        e.dxf.true_color = ezdxf.rgb2int(rgb)
        e.dxf.lineweight = 25
        e.transparency = 0.25
        return e

    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1)
    well.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5})
    reference = dressed(msp.add_blockref("WELL", (0, 0), dxfattribs={"rotation": 30}), 3, (200, 30, 60))
    reference.add_auto_attribs({"NO": "W1"})
    dressed(reference.attribs[0], 4, (10, 20, 30))
    reference.dxf.color_name = "WELLS$0$RED"
    reference.set_xdata("VEMK", [(1000, "well")] + placed_xdata(rng))
    array = dressed(msp.add_blockref("WELL", (10, 0)), 5, (30, 60, 90))
    array.grid(size=(2, 3), spacing=(4, 5))
    polyline = dressed(msp.add_polyline2d([(0, 10), (3, 11), (4, 14)]), 6, (1, 2, 3))
    for i, v in enumerate(polyline.vertices):
        dressed(v, 7 + i, (i, i, i))
    for e in (msp.add_line((0, 20), (5, 20)), msp.add_lwpolyline([(0, 30), (5, 30), (5, 35)]),
              msp.add_text("K0+100", dxfattribs={"insert": (0, 40), "height": 1}),
              msp.add_mtext("two\\Plines", dxfattribs={"insert": (0, 50), "char_height": 1}),
              msp.add_circle((0, 60), 2), msp.add_point((0, 70)), msp.add_solid([(0, 80), (1, 80), (0, 81)])):
        dressed(e, 2, (90, 60, 30))
    doc.saveas(path)


# name: (what makes it, the edits it goes through)
DRAWINGS = {
    "flat": (make_every_kind((0, 0, 1), "asc"), EVERY_EDIT),
    "upside_down_binary": (make_every_kind((0, 0, -1), "bin"), EVERY_EDIT),
    "oblique": (make_every_kind(tuple(Vec3(0.3, -0.4, 0.866).normalize()), "asc"), EVERY_EDIT),
    "references": (make_references, ["EXPLODE"]),
    "dimensions": (make_dimensions, ["plain save", "MOVE, SAVEAS, U", "COPY, SAVEAS, U"]),
    "r12_without_handles": (make_r12, ["plain save", "ERASE, SAVEAS, U", "COPY, SAVEAS, U", "COPY, U", "EXPLODE, U"]),
    "r12_without_blocks": (make_r12_without_blocks, ["plain save", "COPY, U", "EXPLODE, U", "COPY, SAVEAS, U"]),
    "full_turns": (make_full_turns, EVERY_EDIT + ["EXPLODE"]),
    "records_at_defaults": (make_records_at_defaults, ["open and save", "MOVE", "COPY"]),
    "locked_polylines": (make_locked_polylines, ["MOVE", "COPY", "EXPLODE"]),
    "polyline_pieces": (make_polyline_pieces, ["EXPLODE"]),
    "uneven_references": (make_uneven_references, ["EXPLODE"]),
    "true_colours": (make_true_colours, ["COPY in place", "COPY"]),
}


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
    # What a reader draws of an arc or an ellipse is its span from its start;
    # a full turn is drawn alike from any start (ezdxf's own transform keeps
    # its angles).
    spans = {"ARC": lambda e: arc_angle_span_deg(e.dxf.start_angle, e.dxf.end_angle),
             "ELLIPSE": lambda e: math.degrees(ellipse_param_span(e.dxf.start_param, e.dxf.end_param))}
    if given.dxftype() in spans:
        x, y = spans[given.dxftype()](given), spans[given.dxftype()](saved)
        if not same(x, y):
            found.append("span %r, expected %r" % (y, x))
        elif same(x, 360.0):
            for name in ("start_angle", "end_angle", "start_param", "end_param"):
                a.pop(name, None)
                b.pop(name, None)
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


# The kinds the host edits whole: never left by an edit.
HOST_KINDS = {"LINE", "POINT", "CIRCLE", "ARC", "LWPOLYLINE", "TEXT", "ATTDEF", "MTEXT", "INSERT", "SOLID", "TRACE",
              "XLINE", "RAY", "DIMENSION", "ARC_DIMENSION", "WIPEOUT"}


def host_edits(e):
    if e.dxftype() == "POLYLINE":
        return e.is_2d_polyline or e.is_3d_polyline
    return e.dxftype() in HOST_KINDS


def transformed(e, matrix):
    """ezdxf's transform of the entity, or None when ezdxf cannot."""
    try:
        e.transform(matrix)
    except (NotImplementedError, ezdxf.math.NonUniformScalingError, AttributeError, TypeError):
        return False
    # ezdxf leaves an array's spacings as they were, where its cells, each
    # transformed, stand at the spacings scaled (the edits here scale evenly).
    if e.dxftype() == "INSERT" and e.mcount > 1:
        scale = matrix.transform_direction(Vec3(1, 0, 0)).magnitude
        e.dxf.row_spacing *= scale
        e.dxf.column_spacing *= scale
    return True


def on_locked_layer(doc, e):
    layer = doc.layers.get(e.dxf.layer)
    return layer is not None and layer.is_locked()


def locked_named(output, verb):
    """The number of the message "N could not be VERB: on a locked layer."."""
    match = re.search(r"\n(\d+) could not be %s: on a locked layer\." % verb, output)
    return int(match.group(1)) if match else 0


def check(given_path, saved_path, output, edit):
    lines, matrix, copies = EDITS[edit]
    given = ezdxf.readfile(given_path)
    expected = ezdxf.readfile(given_path)  # edited in place by ezdxf
    saved = ezdxf.readfile(saved_path)
    saved_by_handle = {e.dxf.handle: e for e in saved.modelspace()}
    problems = []
    left_counts = {}
    locked_left = 0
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
        if matrix is not None and on_locked_layer(given, original):
            # A locked layer keeps what is on it as it is; said by number.
            locked_left += 1
            problems += ["%s %s on a locked layer: %s" % (original.dxftype(), handle, d)
                         for d in differences(original, host)]
            continue
        if matrix is None:
            problems += ["%s %s: %s" % (original.dxftype(), handle, d) for d in differences(original, host)]
            continue
        edited = transformed(wanted, matrix)
        if edited and not differences(wanted, host):
            continue
        if not differences(original, host):
            left_counts[original.dxftype()] = left_counts.get(original.dxftype(), 0) + 1
            if edited and host_edits(original):
                problems.append("%s %s: left as it was, a kind the host edits" % (original.dxftype(), handle))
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
        if locked_named(output, "changed") != locked_left:
            problems.append("%d named as on a locked layer, %d left there" % (locked_named(output, "changed"),
                                                                             locked_left))
    return problems


TABLES = ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views", "viewports")


def check_tables(given_path, saved_path):
    """Every table record of the given drawing as a reader takes it from the
    saved one: each value as given, or as the reader's default where the
    record leaves the group out."""
    given, saved = ezdxf.readfile(given_path), ezdxf.readfile(saved_path)
    problems = []
    for table in TABLES:
        theirs = {record.dxf.name.upper(): record for record in getattr(saved, table)}
        for record in getattr(given, table):
            other = theirs.get(record.dxf.name.upper())
            if other is None:
                problems.append("%s %s: not in the saved drawing" % (table, record.dxf.name))
                continue
            names = set(record.dxf.all_existing_dxf_attribs()) | set(other.dxf.all_existing_dxf_attribs())
            if given.dxfversion <= "AC1009":
                # What ezdxf makes up for an R12 file, under the next free handles.
                names -= {"plotstyle_handle", "material_handle"}
            for name in sorted(names - SKIPPED):
                x, y = record.dxf.get(name, record.dxf.get_default(name)), other.dxf.get(name, other.dxf.get_default(name))
                if hasattr(x, "x") and hasattr(y, "x"):  # a point of two coordinates is one at z = 0
                    x, y = Vec3(x), Vec3(y)
                if not same(x, y):
                    problems.append("%s %s: %s %r, expected %r" % (table, record.dxf.name, name, y, x))
    return problems


# --- exploding

# Where an entity is drawn, in the world, for the kinds a mirror may give
# another plane in another program (ezdxf turns a mirrored circle's or
# polyline's normal over where the host keeps it facing and turns the arc
# round): their centres, radii and ends (a full turn has none), their
# segments, their thickness as it stands.
def drawn(e):
    kind = e.dxftype()
    if kind not in ("CIRCLE", "ARC", "LWPOLYLINE"):
        return None
    height = Vec3(e.dxf.get("extrusion", (0, 0, 1))) * e.dxf.get("thickness", 0)
    if kind in ("CIRCLE", "ARC"):
        ocs = e.ocs()
        shape = [kind, ocs.to_wcs(e.dxf.center), e.dxf.radius, height]
        if kind == "ARC" and not same(arc_angle_span_deg(e.dxf.start_angle, e.dxf.end_angle), 360.0):
            start, end = e.dxf.start_angle, e.dxf.end_angle
            ends = sorted(tuple(round(c, 9) for c in ocs.to_wcs(Vec3.from_deg_angle(a, e.dxf.radius) + e.dxf.center))
                          for a in (start, end))
            middle = start + ((end - start) % 360.0) / 2
            shape += [ends, ocs.to_wcs(Vec3.from_deg_angle(middle, e.dxf.radius) + e.dxf.center)]
        return shape
    pieces = [drawn(piece) if piece.dxftype() == "ARC" else ["LINE", piece.dxf.start, piece.dxf.end]
              for piece in e.virtual_entities()]
    widths = [(w0, w1) for _, _, w0, w1, _ in e.get_points()]
    return ["LWPOLYLINE", pieces, widths, e.dxf.get("const_width", 0), height]


def alike(expected, host):
    """How the piece differs from ezdxf's: nothing when alike in every
    attribute, or drawn alike where another plane is as good."""
    found = differences(expected, host)
    if found and expected.dxftype() == host.dxftype() and drawn(expected) is not None:
        if same(drawn(expected), drawn(host)):
            return []
    if found and expected.dxftype() == "INSERT" == host.dxftype():
        # A mirror shows in either scale: the placement is what counts.
        found = [d for d in found if not d.split()[0] in ("insert", "rotation", "xscale", "yscale", "zscale",
                                                          "extrusion", "row_spacing", "column_spacing")]
        if not same(list(expected.matrix44()), list(host.matrix44())):
            found.append("placed by %s, expected %s" % (list(host.matrix44()), list(expected.matrix44())))
        if expected.mcount != host.mcount:
            found.append("%d cells, expected %d" % (host.mcount, expected.mcount))
    return found


def cells(reference, matrix=None):
    """The cells of an array (the reference itself for a plain one), each
    transformed by matrix: ezdxf's multi_insert(), which gives only places."""
    found = list(reference.multi_insert()) if reference.mcount > 1 else [reference.copy()]
    for cell in found:
        if matrix is not None:
            cell.transform(matrix)
    return found


def has_width(e):
    if e.dxftype() == "LWPOLYLINE":
        return bool(e.dxf.get("const_width", 0)) or any(w for p in e.get_points("se") for w in p)
    if e.dxftype() == "POLYLINE" and e.is_2d_polyline:
        return bool(e.dxf.get("default_start_width", 0) or e.dxf.get("default_end_width", 0) or
                    any(v.dxf.get("start_width", 0) or v.dxf.get("end_width", 0) for v in e.vertices))
    return False


# The kinds that lie in a plane and may stand up from it by a thickness
# along its normal.
THICK_IN_PLANE = {"CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE", "TEXT", "ATTRIB", "ATTDEF", "SOLID", "TRACE"}


def inexact(e, m):
    """Whether m cannot place the entity exactly where ezdxf's transform
    approximates, by the rule worked by hand: an MTEXT or a polyline with
    widths in a plane m scales unevenly (or askew), whose lines or bands it
    would draw otherwise; a thickness m would lean off the plane's new
    normal, which no entity of a plane can show."""
    kind = e.dxftype()
    ocs = e.ocs()
    x, y = (m.transform_direction(ocs.to_wcs(v)) for v in (Vec3(1, 0, 0), Vec3(0, 1, 0)))
    even = math.isclose(x.magnitude, y.magnitude, rel_tol=1e-9) and abs(x.dot(y)) <= 1e-9 * x.magnitude * y.magnitude
    if not even and (kind == "MTEXT" or has_width(e)):
        return True
    if kind in THICK_IN_PLANE and e.dxf.get("thickness", 0):
        wall, normal = m.transform_direction(ocs.to_wcs(Vec3(0, 0, 1))), x.cross(y)
        return wall.cross(normal).magnitude > 1e-9 * wall.magnitude * normal.magnitude
    return False


def slanted_by_hand(entity, piece, m):
    """A text with an oblique angle, transformed by ezdxf, its height and
    width factor worked by hand (ezdxf measures them off the slanted up
    direction): its top line stands h·b above the baseline, b the part of
    the edited up direction square to the edited baseline, and its glyphs
    advance as the baseline scales."""
    if entity.dxftype() not in ("TEXT", "ATTRIB") or not entity.dxf.get("oblique", 0):
        return
    ocs = entity.ocs()
    rotation = math.radians(entity.dxf.get("rotation", 0))
    along = m.transform_direction(ocs.to_wcs(Vec3.from_angle(rotation)))
    up = m.transform_direction(ocs.to_wcs(Vec3.from_angle(rotation + math.pi / 2)))
    square = (up - along.normalize() * up.dot(along.normalize())).magnitude
    piece.dxf.height = entity.dxf.height * square
    piece.dxf.width = entity.dxf.get("width", 1) * along.magnitude / square


def explosion(reference):
    """What ezdxf's explode makes of a reference, cell by cell: each entity of
    its block (but attribute definitions) transformed as the cell places it,
    then the cell's attributes as texts; None when ezdxf cannot transform one
    of them so (it would draw it otherwise: a circle as an ellipse), or does
    so only by approximation (see inexact)."""
    pieces = []
    for cell in cells(reference):
        m = cell.matrix44()
        for entity in cell.block():
            if entity.dxftype() == "ATTDEF":
                continue
            piece = entity.copy()
            try:
                piece.transform(m)
            except (NotImplementedError, ezdxf.math.NonUniformScalingError, ezdxf.math.InsertTransformationError):
                return None
            if inexact(entity, m):
                return None
            slanted_by_hand(entity, piece, m)
            arrays = cells(entity, m) if entity.dxftype() == "INSERT" else None
            pieces.append((piece, entity, arrays))
        for attribute in cell.attribs:
            pieces.append((ezdxf.explode.attrib_to_text(attribute), attribute, None))
    return pieces


def polyline_pieces(polyline):
    """What ezdxf's explode makes of a polyline, with what it leaves out of
    its lines and arcs worked by hand: the polyline's thickness and
    extrusion, and its extended data."""
    pieces = []
    for piece in polyline.virtual_entities():
        if polyline.dxf.get("thickness", 0):
            piece.dxf.thickness = polyline.dxf.thickness
        if polyline.dxf.hasattr("extrusion"):
            piece.dxf.extrusion = polyline.dxf.extrusion
        if polyline.has_xdata("VEMK"):
            piece.set_xdata("VEMK", list(polyline.get_xdata("VEMK")))
        pieces.append((piece, polyline, None))
    return pieces


# What EXPLODE says of what it leaves whole, by why: how many it names.
EXPLODE_LEFT = {
    "slant": lambda output: sum(int(n) for n in re.findall(
        r"\n(\d+) INSERT could not be exploded: (?:its uneven scale|their uneven scales) would slant ", output)),
    "widths": lambda output: sum(named_left_because(output, "exploded", "lines and arcs hold no width").values()),
    "locked": lambda output: locked_named(output, "exploded"),
    "nothing": lambda output: sum(int(n) for n in re.findall(r"\n(\d+) (?:was|were) not able to be exploded\.",
                                                             output)),
}


def named_left_because(output, verb, reason):
    match = re.search(r"\n([^\n]*) could not be %s: %s\." % (verb, reason), output)
    return {kind: int(n) for n, kind in (part.split(" ", 1) for part in match.group(1).split(", "))} if match else {}


def check_explode(given_path, saved_path, output):
    given = ezdxf.readfile(given_path)
    saved = ezdxf.readfile(saved_path)
    handles = {e.dxf.handle for e in given.modelspace()}
    made = [e for e in saved.modelspace() if e.dxf.handle not in handles]
    saved_by_handle = {e.dxf.handle: e for e in saved.modelspace()}
    problems, wanted = [], []
    whole = {why: 0 for why in EXPLODE_LEFT}
    for entity in given.modelspace():
        kind, handle = entity.dxftype(), entity.dxf.handle
        if on_locked_layer(given, entity):
            pieces, why = None, "locked"
        elif kind == "INSERT":
            pieces, why = explosion(entity), "slant"
        elif kind == "LWPOLYLINE" or (kind == "POLYLINE" and (entity.is_2d_polyline or entity.is_3d_polyline)):
            pieces, why = (None if has_width(entity) else polyline_pieces(entity)), "widths"
        else:
            pieces, why = None, "nothing"
        left = saved_by_handle.get(handle)
        if pieces is None:
            whole[why] += 1
            if left is None or differences(entity, left):
                problems.append("%s %s: exploded, or changed, where it cannot be exactly" % (kind, handle))
        elif left is not None:
            problems.append("%s %s: not exploded" % (kind, handle))
        else:
            wanted += [(handle, piece) for piece in pieces]
    if len(made) != len(wanted):
        problems.append("%d pieces, expected %d: %s" % (len(made), len(wanted), [e.dxftype() for e in made]))
    for (handle, (expected, source, arrays)), host in zip(wanted, made):
        where = "piece of %s %s, %s" % (given.entitydb[handle].dxftype(), handle, expected.dxftype())
        found = alike(expected, host)
        if source.dxftype() == "ATTRIB":
            # The text keeps what its attribute owns, which ezdxf's leaves.
            found = [d for d in found if not d.startswith("extension dictionary")]
            keys = sorted(source.get_extension_dict().keys()) if source.has_extension_dict else []
            if (sorted(host.get_extension_dict().keys()) if host.has_extension_dict else []) != keys:
                found.append("extension dictionary, expected the attribute's %s" % keys)
        if arrays is not None and host.dxftype() == "INSERT":
            # A reference or an array it holds comes out whole: every cell where
            # the exploded reference drew it, with its attributes.
            host_cells = cells(host)
            if len(host_cells) != len(arrays):
                found.append("%d cells, expected %d" % (len(host_cells), len(arrays)))
            for i, (x, y) in enumerate(zip(arrays, host_cells)):
                if not same(list(x.matrix44()), list(y.matrix44())):
                    found.append("cell %d placed by %s, expected %s" % (i, list(y.matrix44()), list(x.matrix44())))
        problems += ["%s: %s" % (where, d) for d in found]
    for why, named in EXPLODE_LEFT.items():
        if named(output) != whole[why]:
            problems.append("%d named as not exploded (%s), %d left whole" % (named(output), why, whole[why]))
    return problems


# --- saving between an edit and its undoing

def groups(path):
    """The file's groups, the next handle ($HANDSEED) left out."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    pairs = list(zip(lines[0::2], lines[1::2]))
    return [pair for i, pair in enumerate(pairs) if not (i > 0 and pairs[i - 1][1] == "$HANDSEED")]


def check_given_back(plain_path, saved_path):
    plain, saved = groups(plain_path), groups(saved_path)
    for i, (a, b) in enumerate(zip(plain, saved)):
        if a != b:
            return ["group %d (line %d) is %r, where the plain save has %r" % (i, 2 * i + 1, b, a)]
    if len(plain) != len(saved):
        return ["%d groups, where the plain save has %d" % (len(saved), len(plain))]
    return []


def run(cadhost, folder, drawing, edit):
    lines = [line.replace("{folder}", folder) for line in EDITS[edit][0]]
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
        plain = os.path.join(folder, "plain.dxf")
        for name, (maker, edits) in DRAWINGS.items():
            drawing = os.path.join(folder, name + ".dxf")
            maker(drawing, rng)
            for edit in edits:
                saved, output = run(cadhost, folder, drawing, edit)
                if saved is None:
                    problems = [output]
                elif edit == "EXPLODE":
                    problems = check_explode(drawing, saved, output)
                elif edit in GIVEN_BACK:
                    problems = check_given_back(plain, saved)
                elif edit == "plain save":
                    problems = []
                else:
                    problems = check(drawing, saved, output, edit)
                if saved is not None and edit not in GIVEN_BACK:
                    problems += check_tables(drawing, saved)
                if edit in ("open and save", "plain save") and saved is not None:
                    os.replace(saved, plain)
                for problem in problems:
                    print("%s, %s: %s" % (name, edit, problem))
                failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
