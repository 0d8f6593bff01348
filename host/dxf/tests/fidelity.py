"""The fidelity corpus: small drawings as other programs write them, one per
class of data a reader can lose, and the comparison of a file with what the
host saved of it, as ezdxf sees both.

make DIR            writes the corpus into DIR (one NAME.dxf per case; a
                    file a reader may mend gets NAME.dxf.means beside it, the
                    drawing it stands for, which OUT is compared with; one the
                    host warns about, NAME.dxf.warns with the warnings of
                    reading and then of saving it)
compare IN OUT      prints what OUT lost or changed of IN, one line a
                    difference (nothing when they agree): every entity by
                    handle (its DXF attributes, vertices, attributes, extended
                    data, text), every table entry by name, every xrecord's
                    data, each layout's draw order; and what OUT must be as a
                    file of the later form: every entity with its subclass
                    markers and owner, nothing that ezdxf's audit removes
"""
import math
import os
import re
import sys

import ezdxf
from ezdxf.lldxf.attributes import XType
from ezdxf.lldxf.const import DXFValueError
from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
from ezdxf.lldxf.validator import is_binary_dxf_file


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


def viewport_view(doc):
    """A viewport's whole view; before R2000 it lives in the viewport's
    extended data (ezdxf reads it from there into the attributes)."""
    doc.layers.add("VIEWPORTS")
    layout = doc.layouts.get("Layout1")
    vp = layout.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(10, 20), view_height=50)
    vp.dxf.view_target_point = (1, 2, 3)
    vp.dxf.view_direction_vector = (0, 0.6, 0.8)
    vp.dxf.view_twist_angle = 15
    vp.dxf.perspective_lens_length = 35
    vp.dxf.front_clip_plane_z_value = 1.5
    vp.dxf.back_clip_plane_z_value = -2.5
    vp.dxf.snap_angle = 30
    vp.dxf.snap_base_point = (0.5, 0.25)
    vp.dxf.snap_spacing = (2.5, 1.25)
    vp.dxf.grid_spacing = (5, 10)
    vp.dxf.flags = 0x80 | 0x100 | 0x200 | 0x800  # fast zoom, snap, grid, hidden in plot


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


def lightweight_widths(doc):
    msp = doc.modelspace()
    # A constant width beside widths of the vertices' own, and one alone.
    msp.add_lwpolyline([(0, 0, 0.1, 0.2, 0.3), (1, 1, 0.4, 0.5, 0), (2, 0, 0, 0, 0)], format="xyseb",
                       dxfattribs={"const_width": 0.7, "elevation": 3, "flags": 1})
    msp.add_lwpolyline([(0, 5), (3, 5), (3, 8)], dxfattribs={"const_width": 0.25})


def mtext_fields(doc):
    msp = doc.modelspace()
    msp.add_mtext("Line spacing\\Pand flow", dxfattribs={
        "insert": (1, 2, 0), "char_height": 2, "width": 0.0, "attachment_point": 5, "flow_direction": 3,
        "text_direction": (0.6, 0.8, 0), "line_spacing_style": 2, "line_spacing_factor": 1.5})
    msp.add_mtext("rotated", dxfattribs={"insert": (5, 5), "rotation": 30, "width": 10, "line_spacing_factor": 0.75})
    if doc.dxfversion >= "AC1021":
        msp.add_mtext("defined height", dxfattribs={"insert": (9, 9), "defined_height": 12.5, "width": 20})


def unreferenced_blocks(doc):
    # Arrowheads a dimension style names by handle, and a block nothing names.
    style = doc.dimstyles.new("ARROWS")
    for name, variable in (("_Dot", "dimblk_handle"), ("_Origin2", "dimblk1_handle"), ("_ClosedFilled", "dimblk2_handle")):
        arrow = doc.blocks.new(name)
        arrow.add_circle((0, 0), 0.5)
        style.dxf.set(variable, arrow.block_record_handle)
    unused = doc.blocks.new("UNUSED", base_point=(1, 2, 0), dxfattribs={"description": "not inserted"})
    unused.add_circle((0, 0), 1.5)


def block_heads(doc):
    """What a block's BLOCK record holds beyond its name and origin:
    extended data, a layer other than 0."""
    doc.appids.new("VEMK")
    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1.0)
    well.block.set_xdata("VEMK", [(1000, "well head"), (1070, 3), (1040, 1.5), (1010, (1, 2, 3))])
    well.block.dxf.layer = "WELLS"
    doc.modelspace().add_blockref("WELL", (5, 5))


def external_references(doc):
    """Blocks that stand for other drawings: an attached and an overlaid
    reference (flags 4, 8, 32), each its path in 1, and an insert of one."""
    doc.add_xref_def("..\\site\\road.dwg", "ROAD")
    doc.add_xref_def("cables.dwg", "CABLES", flags=4 | 8 | 32)
    doc.modelspace().add_blockref("ROAD", (0, 0))


def groups(doc):
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (5, 0), dxfattribs={"layer": "ROAD"})
    circle = msp.add_circle((2, 2), 1)
    text = msp.add_text("in two groups", dxfattribs={"insert": (3, 3)})
    first = doc.groups.new("FIRST", description="members in their order")
    first.extend([circle, line, text])
    second = doc.groups.new("SECOND", selectable=False)
    second.extend([text])


# Attributes left as the kinds' writers give them, or set apart (names,
# references, counts, flags and directions the builders below set to values
# that mean something).
NOT_SET = {
    "handle", "owner", "layer", "linetype", "style", "dimstyle", "name", "paperspace", "text", "geometry", "color",
    "material_handle", "visualstyle_handle", "plotstyle_handle", "true_color", "color_name", "transparency",
    "image_def_handle", "image_def_reactor_handle", "count", "count_boundary_points", "class_version",
    "attribs_follow", "tag", "version", "layout", "dimtype", "block_record_handle", "viewport_handle", "ucs_handle",
    "ucs_base_handle", "base_ucs_handle", "sun_handle", "background_handle", "shade_plot_handle",
    "live_selection_handle", "clipping_boundary_handle", "ref_vp_object_1", "ref_vp_object_2", "ref_vp_object_3",
    "ref_vp_object_4", "vtx0", "vtx1", "vtx2", "vtx3", "vertex_identifier", "m_count", "n_count", "dimtxsty_handle",
    "dimblk_handle", "dimblk1_handle", "dimblk2_handle", "dimldrblk_handle", "dimltype_handle", "dimltex1_handle",
    "dimltex2_handle", "dimtxsty", "dimldrblk", "dimltype", "dimltex1", "dimltex2", "dimblk", "dimblk1", "dimblk2",
    "dimtofl", "plot_style_name", "flags", "status", "id", "plot_layout_flags", "layout_flags", "taborder",
    "image_size", "unnamed", "hard_owned", "cloning", "extrusion", "unit_vector", "text_direction", "lineweight",
    "defpoint", "defpoint2", "defpoint3", "defpoint4", "defpoint5", "insert", "text_midpoint", "description", "u_pixel",
    "v_pixel", "elevation", "end_angle"}


def off_default(attribute):
    """A value other than the attribute's default, of its type; None for none."""
    default = attribute.default
    if attribute.xtype in (XType.point3d, XType.any_point):
        return (1.25, 2.5, 0.75)
    if attribute.xtype == XType.point2d:
        return (1.25, 2.5)
    if isinstance(default, int):
        return default + 1
    if isinstance(default, float):
        return default * 1.5 + 0.25
    if isinstance(default, str):
        return default + "x"
    code = attribute.code
    if default is None:
        if 10 <= code <= 59 or 140 <= code <= 149:
            return 1.75
        if 60 <= code <= 99 or 170 <= code <= 179 or 270 <= code <= 299 or 370 <= code <= 389:
            return 1
        if code in (1, 2, 3, 4, 300):
            return "given"
    return None


def set_every_attribute(entity, version):
    for name, attribute in entity.DXFATTRIBS._attribs.items():
        if name in NOT_SET or attribute.code < 0 or attribute.dxfversion > version:
            continue
        value = off_default(attribute)
        if value is not None:
            try:
                entity.dxf.set(name, value)
            except (DXFValueError, ValueError, TypeError):
                pass  # one ezdxf does not take: left as it is


def every_attribute(doc):
    """Each kind the host reads into its own classes, every attribute ezdxf
    knows of it off its default."""
    doc.layers.add("VIEWPORTS")
    v = doc.dxfversion
    msp = doc.modelspace()
    made = [msp.add_point((1, 2)), msp.add_line((0, 0), (3, 4)), msp.add_circle((1, 1), 2), msp.add_arc((1, 1), 2, 10, 100),
            msp.add_text("t"), msp.add_solid([(0, 0), (1, 0), (0, 1)])]
    for polyline in (msp.add_polyline2d([(0, 0), (1, 1), (2, 0)]), msp.add_polyline3d([(0, 0, 0), (1, 1, 1)])):
        made += [polyline] + list(polyline.vertices)
    block = doc.blocks.new("EVERY")
    made.append(block.add_attdef("TAG", (0, 0), text="d"))
    reference = msp.add_blockref("EVERY", (5, 5))
    made += [reference, reference.add_attrib("TAG", "v", (5, 5))]
    if v > "AC1009":
        made += [msp.add_lwpolyline([(0, 0), (1, 1)]), msp.add_ray((0, 0), (1, 0)), msp.add_xline((0, 0), (0, 1)),
                 msp.add_mtext("m")]
        dimension = msp.add_aligned_dim(p1=(0, 0), p2=(10, 5), distance=2)
        dimension.render()
        made.append(dimension.dimension)
        made.append(doc.layouts.get("Layout1").add_viewport(center=(100, 100), size=(50, 50), view_center_point=(0, 0),
                                                            view_height=20))
    made += [doc.layers.add("EVERY"), doc.linetypes.add("EVERY", pattern=[1.0, 0.5, -0.5]),
             doc.styles.add("EVERY", font="txt"), doc.dimstyles.new("EVERY"), doc.views.new("EVERY"),
             doc.ucs.new("EVERY"), doc.appids.new("EVERY"), doc.viewports.new("EVERY")]
    for entity in made:
        set_every_attribute(entity, v)


def flags_and_planes(doc):
    """Flags the host keeps only some bits of, and entities off the XY plane."""
    doc.layers.add("VIEWPORTS")
    v = doc.dxfversion
    msp = doc.modelspace()
    doc.layers.add("FROZEN_IN_NEW_VIEWPORTS").dxf.flags = 2
    doc.linetypes.add("DASHES", pattern=[1.0, 0.5, -0.5], description="dashes")
    style = doc.styles.add("VERTICAL", font="simplex.shx")
    style.dxf.flags = 4
    style.dxf.generation_flags = 2
    style.dxf.bigfont = "gbcbig.shx"
    tilted = (0.0, 0.6, 0.8)
    for e in (msp.add_point((1, 2, 3)), msp.add_line((0, 0, 1), (3, 4, 2)), msp.add_circle((1, 1, 1), 2),
              msp.add_arc((1, 1), 2, 10, 100), msp.add_text("t"), msp.add_solid([(0, 0), (1, 0), (0, 1)])):
        e.dxf.extrusion = tilted
        e.dxf.linetype = "DASHES"
    closed = msp.add_polyline2d([(0, 0), (1, 1), (2, 0)], dxfattribs={"extrusion": tilted, "elevation": (0, 0, 2.5)})
    closed.close(True)
    if v > "AC1009":
        msp.add_lwpolyline([(0, 0), (1, 1)], dxfattribs={"extrusion": tilted, "elevation": 2.0})
        msp.add_mtext("m", dxfattribs={"extrusion": tilted, "insert": (1, 2, 3)})
        units = doc.blocks.new("IN_CENTIMETRES")
        units.add_line((0, 0), (1, 1))
        record = doc.block_records.get("IN_CENTIMETRES")
        record.dxf.units = 6
        record.dxf.explode = 0
        record.dxf.scale = 1
        dictionary = doc.rootdict.add_new_dict("KEPT", hard_owned=True)
        dictionary.dxf.cloning = 2
        record = dictionary.add_xrecord("DATA")
        record.dxf.cloning = 3
        record.reset([(1, "a")])
        viewport = doc.layouts.get("Layout1").add_viewport(center=(100, 100), size=(50, 50), view_center_point=(0, 0),
                                                           view_height=20)
        viewport.dxf.flags = 0x8000 | 0x10000 | 0x4000
        viewport.dxf.render_mode = 2
        viewport.dxf.ucs_icon = 3


def complex_linetypes(doc):
    """Utility line types: a text in a dash, shapes of a shape file (which
    makes an unnamed STYLE record of it), one turned absolutely."""
    doc.linetypes.add("GAS", pattern='A,.5,-.2,["GAS",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25',
                      description="Gas ----GAS----GAS----", length=0.95)
    doc.linetypes.add("HV", pattern='A,.5,-.2,["HV",STANDARD,S=.2,A=30,X=-0.15,Y=-.1],-.3',
                      description="High voltage ----HV----", length=1.0)
    doc.linetypes.add("ZIGZAG", pattern="A,.0001,-.2,[132,ltypeshp.shx,X=-.2,S=.2],-.4,[132,ltypeshp.shx,R=180,X=.2,S=.2],-.2",
                      description="Zig zag /\\/\\/\\/", length=0.8)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"linetype": "GAS"})
    msp.add_line((0, 1), (10, 1), dxfattribs={"linetype": "ZIGZAG", "layer": "ROAD"})


def shape_file_styles(doc):
    """A shape file named by no record but by the shape elements that draw
    from it (ezdxf keeps one unnamed record only)."""
    doc.linetypes.add("FENCE", pattern="A,.25,-.1,[131,ltypeshp.shx,S=.1],-.1,1", description="Fence ----0----", length=1.45)
    doc.linetypes.add("TRACKS", pattern="A,.15,[133,ltypeshp.shx,S=.25],-.15", description="Tracks", length=0.3)


def layer_true_colours(doc):
    doc.layers.add("CABLES", color=150).dxf.true_color = 1151726
    layer = doc.layers.add("OFF_CABLES", color=30)
    layer.dxf.true_color = ezdxf.rgb2int((10, 200, 30))
    layer.off()


def dimension_flags(doc):
    msp = doc.modelspace()
    for p1, p2, kind in (((0, 0), (10, 5), 33), ((0, 10), (6, 12), 161), ((0, 20), (4, 20), 1 | 32 | 64)):
        dimension = msp.add_aligned_dim(p1=p1, p2=p2, distance=2)
        dimension.render()
        dimension.dimension.dxf.dimtype = kind
        dimension.dimension.dxf.actual_measurement = math.dist(p1, p2)


def dimension_measurements(doc):
    """An aligned dimension as survey programs give it: its points at two
    heights, its measurement (42) the distance in its plane, shorter than
    the one in space."""
    msp = doc.modelspace()
    dimension = msp.add_aligned_dim(p1=(0, 0), p2=(1504.679477, 0), distance=5)
    dimension.render()
    dimension.dimension.dxf.dimtype = 33  # aligned, drawn by its block
    dimension.dimension.dxf.defpoint3 = (1504.679477, 0, 1.0)
    dimension.dimension.dxf.actual_measurement = 1504.679477


def perspective_viewport(doc):
    """A perspective view: the direction's length is the camera's distance."""
    doc.layers.add("VIEWPORTS")
    viewport = doc.layouts.get("Layout1").add_viewport(center=(200, 150), size=(300, 200), view_center_point=(0, 0),
                                                       view_height=50)
    viewport.dxf.view_direction_vector = (0, 0, 2078.06)
    viewport.dxf.view_target_point = (10, 20, 0)
    viewport.dxf.perspective_lens_length = 35
    viewport.dxf.flags = 1  # perspective


def polyline_flags(doc):
    msp = doc.modelspace()
    spline = msp.add_polyline3d([(0, 0, 0), (1, 2, 1), (3, 3, 2), (5, 1, 0)])
    spline.dxf.flags = 12  # spline-fit vertices added, 3D
    closed = msp.add_polyline3d([(0, 5, 0), (2, 6, 1), (4, 5, 0)], close=True)
    closed.dxf.flags |= 4


def common(doc):
    doc.layers.add("ROAD", color=3)
    doc.layers.add("WELLS", color=2, lineweight=25)


# (name, versions, builder, code page, binary)
def meshes_with_extended_data(doc):
    """Meshes the host keeps as read, with extended data on a mesh and on
    vertices, and a record after them."""
    doc.appids.new("VEMK")
    msp = doc.modelspace()
    faces = msp.add_polyface(dxfattribs={"layer": "ROAD"})
    faces.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    faces.set_xdata("VEMK", [(1000, "faces"), (1070, 3)])
    faces.vertices[0].set_xdata("VEMK", [(1000, "first vertex"), (1040, 0.5)])
    mesh = msp.add_polymesh(size=(2, 2), dxfattribs={"layer": "WELLS"})
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, m * n * 0.5))
    mesh.vertices[3].set_xdata("VEMK", [(1000, "last vertex")])
    msp.add_line((0, 0), (3, 4))


def draw_order(doc):
    """A draw-order table as other programs write it, listing only the
    entities whose place changed: a hatch sent back under its boundary, a
    circle brought to the front; the others sort by their own handles."""
    msp = doc.modelspace()
    msp.add_line((0, 0), (5, 0))
    boundary = msp.add_lwpolyline([(0, 0), (4, 0), (4, 4)], close=True)
    hatch = msp.add_hatch(color=3)
    hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
    front = msp.add_circle((2, 2), 1)
    last = msp.add_line((0, 5), (5, 5))
    msp.set_redraw_order({hatch.dxf.handle: boundary.dxf.handle, boundary.dxf.handle: hatch.dxf.handle,
                          front.dxf.handle: last.dxf.handle, last.dxf.handle: front.dxf.handle})


CASES = [
    ("polylines", ["R12"], r12_polylines, None),
    ("polylines", ["R2000"], r12_polylines, None),
    ("attributes", ["R12", "R2000", "R2018"], attributes, None),
    ("faces", ["R12", "R2000", "R2013"], faces_and_colours, None),
    ("names", ["R12", "R2000"], names_in_other_cases, None),
    ("mtext", ["R2000", "R2018"], mtext_columns, None),
    ("viewports", ["R2000", "R2018"], viewports_and_page_setup, None),
    ("dimstyles", ["R12", "R2000", "R2013"], dimension_styles, None),
    ("viewport_view", ["R12"], viewport_view, None),
    ("western", ["R12", "R2000"], texts_in_code_page, "ANSI_1252"),
    ("chinese_traditional", ["R2000"], texts_cjk, "ANSI_950"),
    ("cyrillic", ["R2000"], texts_cyrillic, "ANSI_1251"),
    ("xdata", ["R12", "R2000", "R2007"], extended_data, None),
    ("lwpolyline_widths", ["R2000"], lightweight_widths, None),
    ("mtext_fields", ["R2000", "R2018"], mtext_fields, None),
    ("unreferenced_blocks", ["R2000", "R2018"], unreferenced_blocks, None),
    ("block_heads", ["R12", "R2000"], block_heads, None),
    ("external_references", ["R12", "R2000", "R2013"], external_references, None),
    ("groups", ["R2000", "R2013"], groups, None),
    ("every_attribute", ["R12", "R2000", "R2013", "R2018"], every_attribute, None),
    ("flags_and_planes", ["R12", "R2000", "R2018"], flags_and_planes, None),
    ("complex_linetypes", ["R2000", "R2013"], complex_linetypes, None),
    ("shape_file_styles", ["R2000"], shape_file_styles, None),
    ("layer_true_colours", ["R2004", "R2018"], layer_true_colours, None),
    ("dimension_flags", ["R2000", "R2013"], dimension_flags, None),
    ("dimension_measurements", ["R2000", "R2013"], dimension_measurements, None),
    ("perspective_viewport", ["R2000", "R2013"], perspective_viewport, None),
    ("polyline_flags", ["R12", "R2000"], polyline_flags, None),
    ("meshes_with_extended_data", ["R12", "R2000"], meshes_with_extended_data, None),
    ("draw_order", ["R2000", "R2018"], draw_order, None),
]


# As converters write them: no header, no tables, no handles, entities that
# name no layer.
ENTITIES_ONLY = "\n".join([
    "0", "SECTION", "2", "ENTITIES",
    "0", "LINE", "10", "0.5", "20", "1.25", "11", "5", "21", "5", "62", "1",
    "0", "CIRCLE", "8", "0", "10", "1", "20", "1", "40", "2",
    "0", "TEXT", "10", "2", "20", "3", "40", "0.5", "1", "no layer",
    "0", "ENDSEC", "0", "EOF", ""])


def write_tags(path, tags):
    with open(path, "w", encoding="utf-8") as f:
        for code, value in tags:
            f.write(f"{code}\n{value}\n")


def records(tags):
    """The tags cut into records, each starting at a group 0."""
    cut = [i for i, (code, _) in enumerate(tags) if code == 0] + [len(tags)]
    return [tags[a:b] for a, b in zip(cut, cut[1:])]


# Orders early writers give a record's point groups in, by record type.
OUT_OF_ORDER = {
    "LINE": lambda code: (code // 10, code % 10),  # 10 11 20 21 30 31
    "CIRCLE": lambda code: (-(code // 10) if code < 30 else 0, code),  # 20 10 30
    "TEXT": lambda code: (-(code % 10), -(code // 10)),  # 21 11 20 10 (y before x)
}


def r12_groups_out_of_order(folder):
    """An early file giving points' groups in other orders, and the file it stands for."""
    doc = ezdxf.new("R12")
    common(doc)
    msp = doc.modelspace()
    msp.add_line((1.5, 2.5, 0.5), (4, 6, 1), dxfattribs={"layer": "ROAD"})
    msp.add_circle((3, 4), 2.5)
    msp.add_text("aligned", dxfattribs={"insert": (1, 2), "halign": 2, "align_point": (7, 8)})
    meaning = os.path.join(folder, "groups_out_of_order_R12.dxf.means")
    doc.saveas(meaning)
    out = []
    for record in records(raw_tags(meaning)):
        order = OUT_OF_ORDER.get(record[0][1])
        if order:
            places = [i for i, (code, _) in enumerate(record) if 10 <= code <= 38]
            moved = sorted((record[i] for i in places), key=lambda tag: order(tag[0]))
            for i, tag in zip(places, moved):
                record[i] = tag
        out.extend(record)
    write_tags(os.path.join(folder, "groups_out_of_order_R12.dxf"), out)


# A section of solids' data and a preview, as recent versions write them
# after the objects (the record names the line by handle).
OTHER_SECTIONS = [
    (0, "SECTION"), (2, "ACDSDATA"), (70, "2"), (71, "6"),
    (0, "ACDSSCHEMA"), (90, "0"), (1, "AcDb3DSolid_ASM_Data"), (2, "AcDbDs::ID"), (280, "10"), (91, "8"),
    (2, "ASM_Data"), (280, "15"), (91, "0"), (101, "ACDSRECORD"), (95, "0"), (90, "2"),
    (0, "ACDSRECORD"), (90, "0"), (2, "AcDbDs::ID"), (280, "10"), (320, "{line}"), (2, "ASM_Data"), (280, "15"),
    (94, "8"), (310, "0123456789ABCDEF"),
    (0, "ENDSEC"),
    (0, "SECTION"), (2, "THUMBNAILIMAGE"), (90, "4"), (310, "DEADBEEF"),
    (0, "ENDSEC"),
]


def other_sections_R2013(folder):
    doc = ezdxf.new("R2013")
    common(doc)
    line = doc.modelspace().add_line((0, 0), (3, 4))
    path = os.path.join(folder, "other_sections_R2013.dxf")
    doc.saveas(path)
    tags = raw_tags(path)
    eof = max(i for i, (code, value) in enumerate(tags) if code == 0 and value == "EOF")
    added = [(code, value.format(line=line.dxf.handle)) for code, value in OTHER_SECTIONS]
    write_tags(path, tags[:eof] + added + tags[eof:])


def solids_with_a_stale_record_R2013(folder):
    """Solids whose data an R2013 file keeps in ACDSDATA, one record a
    solid, beside the record of a preview that names an object the file does
    not hold: that record is left out, with a warning, the solids keep theirs."""
    doc = ezdxf.new("R2013")
    common(doc)
    msp = doc.modelspace()
    solids = [msp.add_3dsolid(), msp.add_3dsolid(dxfattribs={"layer": "ROAD"})]
    stale = f"{int(doc.header['$HANDSEED'], 16) + 0x40:X}"
    path = os.path.join(folder, "solids_with_a_stale_record_R2013.dxf")
    doc.saveas(path)
    tags = raw_tags(path)
    eof = max(i for i, (code, value) in enumerate(tags) if code == 0 and value == "EOF")

    def record(handle, name, data):
        return [(0, "ACDSRECORD"), (90, "0"), (2, "AcDbDs::ID"), (280, "10"), (320, handle), (2, name),
                (280, "15"), (94, str(len(data) // 2)), (310, data)]

    head = [(0, "SECTION"), (2, "ACDSDATA"), (70, "2"), (71, "6"),
            (0, "ACDSSCHEMA"), (90, "0"), (1, "AcDb3DSolid_ASM_Data"), (2, "AcDbDs::ID"), (280, "10"), (91, "8"),
            (2, "ASM_Data"), (280, "15"), (91, "0"), (101, "ACDSRECORD"), (95, "0"), (90, "2")]
    kept = [record(solid.dxf.handle, "ASM_Data", f"414349532042696E{i:02X}") for i, solid in enumerate(solids)]
    preview = record(stale, "Thumbnail_Data", "89504E470D0A1A0A")
    end = [(0, "ENDSEC")]
    write_tags(path, tags[:eof] + head + preview + kept[0] + kept[1] + end + tags[eof:])
    write_tags(path + ".means", tags[:eof] + head + kept[0] + kept[1] + end + tags[eof:])
    with open(path + ".warns", "w") as f:
        f.write(f"section ACDSDATA: the ACDSRECORD of object {stale}, which the drawing does not hold, was not saved\n")


def old_entities_R12(folder):
    """What the host keeps as read from an R12 file, without subclass markers:
    faces, traces, shapes, meshes with their vertices, and dimensions of kinds
    the host has no class for, one of them naming no style."""
    doc = ezdxf.new("R12")
    common(doc)
    msp = doc.modelspace()
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)], dxfattribs={"invisible": 5, "layer": "ROAD"})
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"thickness": 0.5, "color": 3})
    msp.add_shape("CABLE", (2, 2), 1.5, dxfattribs={"rotation": 30})
    faces = msp.add_polyface(dxfattribs={"layer": "ROAD"})
    faces.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)], dxfattribs={"layer": "WELLS", "color": 2})
    mesh = msp.add_polymesh(size=(2, 3), dxfattribs={"layer": "WELLS"})
    for m in range(2):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (m * 2.0, n * 3.0, m * n * 0.5))
    msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), angle=0).render()
    msp.add_radius_dim(center=(20, 20), radius=3, angle=45).render()
    msp.add_diameter_dim(center=(30, 20), radius=2, angle=30).render()
    path = os.path.join(folder, "old_entities_R12.dxf")
    doc.saveas(path)
    tags = raw_tags(path)
    # The first dimension names no style, as early writers give it.
    first = next(i for i, (code, value) in enumerate(tags) if code == 0 and value == "DIMENSION")
    end = next(i for i in range(first + 1, len(tags)) if tags[i][0] == 0)
    write_tags(path, [tag for i, tag in enumerate(tags) if not (first < i < end and tag[0] == 3)])


def repeated_entities_R12(folder):
    """The REPEAT and ENDREP of 1985 files around a line: no later version
    has them, so saving leaves them out with a warning each."""
    doc = ezdxf.new("R12")
    common(doc)
    doc.modelspace().add_line((0, 0), (3, 4), dxfattribs={"layer": "ROAD"})
    doc.saveas(os.path.join(folder, "repeated_entities_R12.dxf.means"))
    tags = raw_tags(os.path.join(folder, "repeated_entities_R12.dxf.means"))
    at = next(i for i, (code, value) in enumerate(tags) if code == 0 and value == "LINE")
    end = next(i for i in range(at + 1, len(tags)) if tags[i][0] == 0)
    repeat = [(0, "REPEAT"), (5, "A0"), (8, "ROAD"), (70, "2"), (71, "3"), (40, "1.5"), (41, "2.5")]
    endrep = [(0, "ENDREP"), (5, "A1"), (8, "ROAD")]
    write_tags(os.path.join(folder, "repeated_entities_R12.dxf"), tags[:at] + repeat + tags[at:end] + endrep + tags[end:])
    with open(os.path.join(folder, "repeated_entities_R12.dxf.warns"), "w") as f:
        f.write("entity A0 of type REPEAT, which later versions do not have, was not saved\n"
                "entity A1 of type ENDREP, which later versions do not have, was not saved\n")


def xrecords_R14(folder):
    """Xrecords as R13 and R14 write them: the data right after the marker,
    without the cloning flag of later versions, a null reference among it."""
    doc = ezdxf.new("R2000")
    common(doc)
    line = doc.modelspace().add_line((0, 0), (3, 4))
    doc.rootdict.add_xrecord("CABLES").reset([(340, line.dxf.handle), (340, "0"), (1, "kept"), (40, 1.25)])
    line.new_extension_dict().add_xrecord("ROUTE").reset([(1, "first"), (340, "0"), (70, 3)])
    # ezdxf makes up blocks as it reads an R14 file: the host's file is
    # compared with the drawing as R2000 gives it.
    path = os.path.join(folder, "xrecords_R14.dxf")
    doc.saveas(path + ".means")
    tags = raw_tags(path + ".means")
    out = []
    for i, (code, value) in enumerate(tags):
        if code == 1 and value == "AC1015":
            value = "AC1014"
        if code == 280 and tags[i - 1] == (100, "AcDbXrecord"):
            continue
        out.append((code, value))
    write_tags(path, out)


def layout_without_block_record_R2000(folder):
    """A layout naming a block record the file does not hold: the host drops
    the reference as it reads, and saving gives the layout the block record
    that names it."""
    doc = ezdxf.new("R2000")
    common(doc)
    doc.modelspace().add_line((0, 0), (3, 4))
    sheet = doc.layouts.new("SHEET")
    sheet.add_line((1, 1), (2, 2))
    path = os.path.join(folder, "layout_without_block_record_R2000.dxf")
    doc.saveas(path + ".means")
    tags = raw_tags(path + ".means")
    free = f"{int(doc.header['$HANDSEED'], 16) + 0x40:X}"
    at = next(i for i, tag in enumerate(tags) if tag == (1, "SHEET") and tags[i - 1] == (100, "AcDbLayout"))
    owner = next(i for i in range(at, len(tags)) if tags[i][0] == 330)
    tags[owner] = (330, free)
    write_tags(path, tags)
    with open(path + ".warns", "w") as f:
        f.write(f"DXF line {2 * owner + 2}: handle {free} refers to no object: the reference is dropped\n"
                f'layout "SHEET" {sheet.dxf_layout.dxf.handle} names no block record the file holds: saved with '
                f"{sheet.block_record.dxf.name}\n")


def handles_after_other_groups(folder):
    """Writers that give an entity's handle after its layer, colour or line
    type (an R12 LINE "8 0" then "5 70"), as the file it stands for."""
    for version in ("R12", "R2000"):
        doc = ezdxf.new(version)
        common(doc)
        msp = doc.modelspace()
        msp.add_line((0, 0), (3, 4), dxfattribs={"layer": "ROAD", "color": 1})
        msp.add_circle((1, 1), 2, dxfattribs={"linetype": "DASHED"} if "DASHED" in doc.linetypes else {})
        msp.add_text("after", dxfattribs={"layer": "WELLS", "color": 3})
        stem = os.path.join(folder, f"handles_after_other_groups_{version}.dxf")
        doc.saveas(stem + ".means")
        out = []
        for record in records(raw_tags(stem + ".means")):
            if record[0][1] in ("LINE", "CIRCLE", "TEXT") and record[1][0] == 5:
                handle = record.pop(1)
                # After the last of the entity's own groups among 8, 62 and 6.
                after = max(i for i, (code, _) in enumerate(record) if code in (8, 62, 6))
                record.insert(after + 1, handle)
            out.extend(record)
        write_tags(stem, out)


# What a table record is without its values: its name, flags and handles.
RECORD_HEAD = {0, 2, 5, 70, 100, 102, 105, 330, 360}


def records_at_their_defaults(folder):
    """Table records as programs write them that leave out every group at its
    default (a dimension style's line and text colours 176 to 178, its text
    placement 77 and sizes; a view's direction; a UCS's axes; a text style's
    sizes): readers take their own defaults for them, which a save must leave
    them to, or write as the format has them."""
    for version in ("R12", "R2013"):
        doc = ezdxf.new(version)
        common(doc)
        doc.dimstyles.new("AT_DEFAULTS")
        doc.views.new("AT_DEFAULTS")
        doc.ucs.new("AT_DEFAULTS")
        doc.styles.new("AT_DEFAULTS", dxfattribs={"font": "txt"})
        doc.modelspace().add_line((0, 0), (3, 4))
        path = os.path.join(folder, f"records_at_their_defaults_{version}.dxf")
        doc.saveas(path)
        out = []
        for record in records(raw_tags(path)):
            if (2, "AT_DEFAULTS") in record:
                record = [tag for tag in record if tag[0] in RECORD_HEAD]
            out.extend(record)
        write_tags(path, out)


def replace_value(tags, code, old, new):
    return [(c, new if c == code and v == old else v) for c, v in tags]


def texts_with_carets(folder):
    """A caret-encoded null in an MTEXT, a caret and a bracket in a TEXT:
    ASCII, and the binary twin of the same drawing, where strings are raw."""
    doc = ezdxf.new("R2000")
    common(doc)
    msp = doc.modelspace()
    msp.add_mtext("abcCARETdef", dxfattribs={"insert": (1, 1)})
    msp.add_text("a^[b", dxfattribs={"insert": (1, 5)})
    ascii_path = os.path.join(folder, "texts_with_carets_R2000.dxf")
    meaning = ascii_path + ".means"
    doc.saveas(meaning)
    binary = os.path.join(folder, "texts_with_carets_R2000_binary.dxf")
    doc.saveas(binary, fmt="bin")
    tags = raw_tags(meaning)
    write_tags(meaning, replace_value(replace_value(tags, 1, "abcCARETdef", "abcdef"), 1, "a^[b", "a^ [b"))
    write_tags(ascii_path, replace_value(replace_value(tags, 1, "abcCARETdef", "abc^@def"), 1, "a^[b", "a^ [b"))
    # The binary file means what its ASCII twin means, but for the null ezdxf
    # wrote there as it was given.
    with open(binary, "rb") as f:
        data = f.read()
    with open(binary, "wb") as f:
        f.write(data.replace(b"abcCARETdef\x00", b"abcdef\x00"))
    write_tags(binary + ".means", raw_tags(meaning))


# What the host says of a file that names no code page, read in the one the
# test reads it in (see kCodePages in DxfFidelityTest.cpp).
NO_CODE_PAGE_WARNING = ("DXF line {line}: bytes above 127 read in the host's code page ANSI_1252 (CP1252), those it "
                        "cannot decode as U+FFFD: the drawing names no code page; --codepage with the one it was "
                        "written in reads them (--codepage ANSI_1252)\n")


def without_code_page(doc, path, encoding=None):
    """Saves the drawing, its texts in the encoding, naming no code page;
    the host's warning beside it, naming the first line with a byte above 127."""
    doc.saveas(path, encoding=encoding)
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    cut = lines.index(b"$DWGCODEPAGE") - 1  # its group code 9, the name, then its value's two lines
    lines = lines[:cut] + lines[cut + 4:]
    with open(path, "wb") as f:
        f.write(b"\n".join(lines))
    first = next(i for i, line in enumerate(lines) if any(b > 127 for b in line)) + 1
    with open(path + ".warns", "w") as f:
        f.write(NO_CODE_PAGE_WARNING.format(line=first))


def undecodable_bytes(folder):
    """An R12 file that names no code page, its texts in cp1252: read in the
    host's own code page, bytes it cannot decode."""
    doc = ezdxf.new("R12")
    common(doc)
    doc.modelspace().add_text("Kabel \u00d8 110, Stra\u00dfe", dxfattribs={"insert": (1, 1)})
    without_code_page(doc, os.path.join(folder, "undecodable_bytes_R12.dxf"))


def texts_without_code_page(folder):
    """Files that name no code page, their texts in bytes the host's code
    page decodes as other characters: a German R12 drawing in cp1252 (valid
    GBK pairs), an R2000 line type described in UTF-8."""
    doc = ezdxf.new("R12")
    common(doc)
    doc.layers.add("D\u00c4MMUNG")
    for y in range(3):
        doc.modelspace().add_text("D\u00c4MMUNG", dxfattribs={"insert": (1, y), "layer": "D\u00c4MMUNG"})
    without_code_page(doc, os.path.join(folder, "cp1252_without_code_page_R12.dxf"))
    doc = ezdxf.new("R2000")
    common(doc)
    doc.linetypes.add("PIPE", pattern=[1.0, 0.75, -0.25], description="Rohr \u00f8 110 __ __")
    doc.modelspace().add_line((0, 0), (3, 4), dxfattribs={"linetype": "PIPE"})
    without_code_page(doc, os.path.join(folder, "utf8_without_code_page_R2000.dxf"), encoding="utf8")


def standard_linetypes_R12(folder):
    """Entities of an R12 file drawn by block and by layer, as early writers
    name the standard line types: in capitals (BYBLOCK, BYLAYER), their table
    holding them so spelt, or not at all."""
    doc = ezdxf.new("R12")
    common(doc)
    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1.0, dxfattribs={"linetype": "BYBLOCK"})
    msp = doc.modelspace()
    msp.add_blockref("WELL", (5, 5), dxfattribs={"linetype": "DASHED"})
    msp.add_line((0, 0), (3, 4), dxfattribs={"linetype": "BYLAYER", "layer": "ROAD"})
    doc.linetypes.add("DASHED", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
    path = os.path.join(folder, "standard_linetypes_in_capitals_R12.dxf")
    doc.saveas(path)
    capitals = {"ByBlock": "BYBLOCK", "ByLayer": "BYLAYER"}
    tags = [(code, capitals.get(value, value) if code in (2, 6) else value) for code, value in raw_tags(path)]
    write_tags(path, tags)
    absent = []
    for record in records(tags):
        if record[0] == (0, "LTYPE") and dict(record).get(2) in capitals.values():
            continue
        absent.extend(record)
    write_tags(os.path.join(folder, "standard_linetypes_absent_R12.dxf"), absent)


def write_binary_tags(path, tags, version):
    """The tags as a binary DXF of the version writes them."""
    from ezdxf.lldxf.tagwriter import BinaryTagWriter
    from ezdxf.lldxf.types import BINARY_DATA
    with open(path, "wb") as f:
        writer = BinaryTagWriter(f, dxfversion=version)
        writer.write_signature()
        for code, value in tags:
            writer.write_tag2(code, bytes.fromhex(value) if code in BINARY_DATA else value)


def attribute_position_locks(folder):
    """Attributes and their definitions with the position locked: as R2013
    writes them (the version 280 opening the section, the lock last) and as
    R2007 does (the lock after the flags, no version), ASCII and binary; the
    R2007 file stands for its R2013 twin."""
    doc = ezdxf.new("R2013")
    common(doc)
    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1.0)
    well.add_attdef("NO", (0, 1.5), dxfattribs={"height": 0.5, "lock_position": 1})
    well.add_attdef("DEPTH", (0, -1.5), dxfattribs={"height": 0.35})
    reference = doc.modelspace().add_blockref("WELL", (20, 20))
    reference.add_attrib("NO", "W7", (20, 21.5), dxfattribs={"height": 0.5, "lock_position": 1})
    reference.add_attrib("DEPTH", "1.85", (20, 18.5), dxfattribs={"height": 0.35})
    doc.saveas(os.path.join(folder, "attribute_position_locks_R2013.dxf"))
    tags = raw_tags(os.path.join(folder, "attribute_position_locks_R2013.dxf"))
    stem = os.path.join(folder, "attribute_position_locks_R2007")
    given, meant = [], []
    for i, (code, value) in enumerate(tags):
        if code == 1 and value == "AC1027":
            value = "AC1021"
        meant.append((code, value))
        if code == 280 and tags[i - 1] in ((100, "AcDbAttribute"), (100, "AcDbAttributeDefinition")):
            continue
        given.append((code, value))
    write_tags(stem + ".dxf", given)
    write_tags(stem + ".dxf.means", meant)
    write_binary_tags(stem + "_binary.dxf", given, "AC1021")
    write_tags(stem + "_binary.dxf.means", meant)


def extents_in_two_dimensions(folder):
    """Header points of early files given in x and y only."""
    doc = ezdxf.new("R12")
    common(doc)
    doc.modelspace().add_line((1.5, 2.5), (40, 30))
    path = os.path.join(folder, "extents_in_two_dimensions_R12.dxf")
    doc.saveas(path)
    given = {"$EXTMIN": {10: "1.5", 20: "2.5"}, "$EXTMAX": {10: "40.0", 20: "30.0"}}
    out, variable = [], None
    for code, value in raw_tags(path):
        if code == 9:
            variable = value
        if variable not in given:
            out.append((code, value))
        elif code in given[variable]:
            out.append((code, given[variable][code]))
        elif code != 30:
            out.append((code, value))
    write_tags(path, out)


def text_styles_by_name(folder):
    """Dimension styles that give their text style (340) by name, or empty,
    as some free programs write them."""
    doc = ezdxf.new("R2000")
    common(doc)
    doc.styles.add("ROMANS", font="romans.shx")
    named = doc.dimstyles.new("BYNAME")
    named.dxf.dimtxsty = "ROMANS"
    doc.dimstyles.new("EMPTY")  # no text style: its 340 left empty below
    stem = os.path.join(folder, "text_styles_by_name_R2000.dxf")
    doc.saveas(stem + ".means")
    romans = doc.styles.get("ROMANS").dxf.handle
    given, warns = [], []
    for record in records(raw_tags(stem + ".means")):
        name = dict(record).get(2) if record[0][1] == "DIMSTYLE" else None
        if name == "BYNAME":
            record = replace_value(record, 340, romans, "ROMANS")
            said = 'given by name ("ROMANS") instead of a handle: the text style of that name taken'
        elif name == "EMPTY":
            record = record + [(340, "")]
            said = "left empty: no text style taken"
        if name in ("BYNAME", "EMPTY"):
            # Each the line of the 340's value.
            at = len(given) + [code for code, _ in record].index(340)
            warns.append(f"DXF line {2 * at + 2}: a dimension style's text style {said}\n")
        given.extend(record)
    write_tags(stem, given)
    with open(stem + ".warns", "w") as f:
        f.write("".join(warns))


def placeholder_without_owner_R2000(folder):
    """The plot-style dictionary of an R2000 drawing as a C++ DXF library
    writes it: a dictionary with a default (ACDBDICTIONARYWDFLT) holding a
    placeholder that names no owner, which the dictionary's default is too."""
    doc = ezdxf.new("R2000")
    common(doc)
    doc.modelspace().add_line((0, 0), (3, 4))
    stem = os.path.join(folder, "placeholder_without_owner_R2000.dxf")
    doc.saveas(stem + ".means")
    given, warns = [], []
    for record in records(raw_tags(stem + ".means")):
        if record[0][1] == "ACDBPLACEHOLDER":
            handle, owner = dict(record)[5], dict(record)[330]
            record = [tag for tag in record if tag[0] not in (102, 330)]
            warns.append(f"object {handle} names no owner: owned by dictionary {owner}, which holds it\n")
        given.extend(record)
    write_tags(stem, given)
    with open(stem + ".warns", "w") as f:
        f.writelines(warns)


def hard_owners_R2013(folder):
    """Dictionaries that own their entries hard, as the CAD host writes them:
    the flag (280 1) before the entries, each entry a hard owner (360): one
    of the root holding a record, and a line's extension dictionary."""
    doc = ezdxf.new("R2013")
    common(doc)
    line = doc.modelspace().add_line((0, 0), (3, 4))
    doc.rootdict.add_new_dict("CABLE_DATA", hard_owned=True).add_xrecord("ROUTE").reset([(1, "first")])
    line.new_extension_dict().add_xrecord("LABEL").reset([(1, "W1"), (40, 2.5)])
    path = os.path.join(folder, "hard_owners_R2013.dxf")
    doc.saveas(path)
    given = []
    for record in records(raw_tags(path)):
        if record[0][1] == "DICTIONARY" and (280, "1") in record:
            record = [(360 if code == 350 else code, value) for code, value in record]
        given.extend(record)
    write_tags(path, given)


def paper_space_flags(folder):
    """The block of a second layout: its BLOCK and ENDBLK, as the CAD host
    writes them, and what it holds (a viewport, a line) flagged as in paper
    space (67 1)."""
    for version in ("R2000", "R2013"):
        doc = ezdxf.new(version)
        common(doc)
        doc.layers.add("VIEWPORTS")
        sheet = doc.layouts.new("SHEET")
        sheet.add_viewport(center=(100, 100), size=(50, 50), view_center_point=(0, 0), view_height=20)
        sheet.add_line((1, 1), (2, 2))
        path = os.path.join(folder, f"paper_space_flags_{version}.dxf")
        doc.saveas(path)
        given, paper = [], False
        for record in records(raw_tags(path)):
            if record[0][1] == "BLOCK":
                paper = dict(record).get(2, "").upper().startswith("*PAPER_SPACE")
            if record[0][1] in ("BLOCK", "ENDBLK") and paper:
                at = record.index((100, "AcDbEntity")) + 1
                record = record[:at] + [(67, "1")] + record[at:]
            given.extend(record)
        write_tags(path, given)


def dimension_style_pointers(folder):
    """Dimension styles whose pointer groups hold no handle, as a free CAD
    program and a .NET library write them (341 then an empty line), others
    giving a block or line type by name; a layer's plot style left empty, a
    line type's shape style given by name. In the file they stand for, a
    name the file holds is that record's handle and the rest are left out."""
    for version in ("R2000", "R2007", "R2013"):
        doc = ezdxf.new(version)
        common(doc)
        doc.linetypes.add("DASHED", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
        doc.linetypes.add("GAS", pattern='A,.5,-.2,["GAS",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25',
                          description="Gas ----GAS----", length=0.95)
        arrow = doc.blocks.new("_ARROW")  # its record comes after the dimension styles
        arrow.add_line((0, 0), (1, 0.25))
        doc.dimstyles.new("POINTERS")
        stem = os.path.join(folder, f"dimension_style_pointers_{version}.dxf")
        doc.saveas(stem + ".means")
        arrow_handle = doc.block_records.get("_ARROW").dxf.handle
        dashed = doc.linetypes.get("DASHED").dxf.handle
        standard = doc.styles.get("Standard").dxf.handle
        # (code, as given, as meant (None: left out), what the warning says)
        pointers = [
            (341, "", None, "a dimension style's leader arrow block left empty: no block taken"),
            (342, "   ", None, "a dimension style's arrow block left empty: no block taken"),
            (343, "_ARROW", arrow_handle, "a dimension style's first arrow block given by name (\"_ARROW\") instead "
             "of a handle: the block of that name taken"),
            (344, "NO_SUCH_ARROW", None, "a dimension style's second arrow block given by name (\"NO_SUCH_ARROW\") "
             "instead of a handle: no block taken"),
            (345, "DASHED", dashed, "a dimension style's line type of the dimension line given by name (\"DASHED\") "
             "instead of a handle: the line type of that name taken"),
            (346, "", None, "a dimension style's line type of the first extension line left empty: no line type taken"),
            (347, "NO_SUCH_TYPE", None, "a dimension style's line type of the second extension line given by name "
             "(\"NO_SUCH_TYPE\") instead of a handle: no line type taken"),
        ]
        given, meant, warns = [], [], []

        def note(record, code, said):
            at = len(given) + [c for c, _ in record].index(code)
            warns.append((2 * at + 2, said))

        for record in records(raw_tags(stem + ".means")):
            kind, name = record[0][1], dict(record).get(2)
            as_given, as_meant = list(record), list(record)
            if kind == "DIMSTYLE" and name == "POINTERS":
                as_given += [(code, value) for code, value, _, _ in pointers]
                as_meant += [(code, value) for code, _, value, _ in pointers if value is not None]
                for code, _, _, said in pointers:
                    note(as_given, code, said)
            elif kind == "LAYER" and name == "ROAD" and any(code == 390 for code, _ in record):
                as_given = [(code, "" if code == 390 else value) for code, value in record]
                as_meant = [(code, value) for code, value in record if code != 390]
                note(as_given, 390, "group 390 left empty: no reference taken")
            elif kind == "LTYPE" and name == "GAS":
                as_given = replace_value(record, 340, standard, "STANDARD")
                note(as_given, 340, "a line type's shape style given by name (\"STANDARD\") instead of a handle: "
                     "the text style of that name taken")
            given.extend(as_given)
            meant.extend(as_meant)
        write_tags(stem, given)
        write_tags(stem + ".means", meant)
        with open(stem + ".warns", "w") as f:
            f.write("".join(f"DXF line {line}: {said}\n" for line, said in sorted(warns)))


def table_extension_dictionaries(folder):
    """The layer table keeps its saved layer states in its extension
    dictionary, the viewport table a record of its own."""
    doc = ezdxf.new("R2013")
    common(doc)
    states = doc.layers.head.new_extension_dict().dictionary.add_new_dict("ACAD_LAYERSTATES")
    states.add_xrecord("ROADS ONLY").reset([(1, "ROADS ONLY"), (91, 2), (8, "ROAD"), (90, 1)])
    doc.viewports.head.new_extension_dict().add_xrecord("VEMK_VIEW").reset([(1, "kept"), (40, 2.5)])
    doc.saveas(os.path.join(folder, "table_extension_dictionaries_R2013.dxf"))


# Header variables as an earlier save gave them: codes made up from the
# value, where the format has codes of its own.
GUESSED_HEADER_CODES = {"$CECOLOR": 70, "$HIDETEXT": 290, "$INTERSECTIONDISPLAY": 290, "$XCLIPFRAME": 290,
                        "$OLESTARTUP": 70, "$LIGHTGLYPHDISPLAY": 70, "$REQUIREDVERSIONS": 1, "$DIMLTYPE": 1,
                        "$DIMLTEX1": 1, "$DIMLTEX2": 1, "$UCSORTHOREF": 1, "$PUCSORTHOREF": 1}
# Variables the format does not have, each with the code its writer gave it.
OTHER_HEADER_VARIABLES = [("$VEMKSCALE", 40, "2.5"), ("$VEMKFLAGS", 90, "70000"), ("$VEMKNAME", 3, "trench"),
                          ("$VEMKSTAMP", 160, "1234567890123"), ("$VEMKSTYLE", 7, "Standard")]


def header_codes(folder):
    doc = ezdxf.new("R2013")
    common(doc)
    stem = os.path.join(folder, "header_codes_R2013.dxf")
    doc.saveas(stem + ".means")
    given, meant, variable = [], [], None
    for code, value in raw_tags(stem + ".means"):
        if code == 0 and value == "ENDSEC" and variable is not None:
            for name, other, text in OTHER_HEADER_VARIABLES:
                given.extend([(9, name), (other, text)])
                meant.extend([(9, name), (other, text)])
            variable = None
        elif code == 9:
            variable = value
        elif variable in GUESSED_HEADER_CODES:
            given.append((GUESSED_HEADER_CODES[variable], value))
            meant.append((code, value))
            continue
        given.append((code, value))
        meant.append((code, value))
    write_tags(stem, given)
    write_tags(stem + ".means", meant)


def code_page_dos850(folder):
    """A drawing that names a code page ezdxf has no name for: kept as named."""
    doc = ezdxf.new("R2000")
    common(doc)
    doc.modelspace().add_text("Kabel 1", dxfattribs={"insert": (1, 1)})
    path = os.path.join(folder, "code_page_dos850_R2000.dxf")
    doc.saveas(path)
    write_tags(path, replace_value(raw_tags(path), 3, "ANSI_1252", "DOS850"))


def handles_after_the_file(folder):
    """The last handles of the file are those of SEQEND records, which are no
    objects of the host's, and $HANDSEED lies above them; the file lacks the
    dictionary of groups, which the host adds as it opens the file."""
    doc = ezdxf.new("R2000")
    common(doc)
    msp = doc.modelspace()
    msp.add_polyline3d([(0, 0, 0), (1, 2, 1), (3, 3, 2)])
    attributes(doc)
    path = os.path.join(folder, "handles_after_the_file_R2000.dxf")
    doc.saveas(path)
    seed = int(doc.header["$HANDSEED"], 16)
    groups = doc.rootdict["ACAD_GROUP"].dxf.handle
    out, last = [], seed
    for record in records(raw_tags(path)):
        if record[0][1] == "DICTIONARY" and dict(record).get(5) == groups:
            continue
        if record[0][1] == "DICTIONARY" and (350, groups) in record:
            at = record.index((350, groups))
            record = record[:at - 1] + record[at + 1:]
        if record[0][1] == "SEQEND":
            record = [(5, f"{last:X}") if code == 5 else (code, value) for code, value in record]
            last += 1
        out.extend(record)
    out = [(code, f"{last + 0x10:X}") if out[i - 1] == (9, "$HANDSEED") else (code, value)
           for i, (code, value) in enumerate(out)]
    write_tags(path, out)


# The common groups of an entity (layer, line type, colour, true colour, line
# weight, line-type scale, visibility).
COMMON_GROUPS = (8, 6, 62, 420, 370, 48, 60)


def common_groups_after_the_marker(folder):
    """An entity of each kind the host reads, its common groups given after
    its kind's subclass marker: as a free CAD program's DXF library writes
    every entity (100 AcDbEntity, 100 AcDbLine, 8, 62, 370, 6, then the
    points), and as another writer does without the AcDbEntity marker. The
    file each stands for gives them in their place."""
    for form in ("after_the_marker", "without_the_entity_marker"):
        doc = ezdxf.new("R2004")
        common(doc)
        doc.linetypes.add("DASHED", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
        block = doc.blocks.new("MARK")
        block.add_circle((0, 0), 0.5)
        msp = doc.modelspace()
        given = {"layer": "ROAD", "linetype": "DASHED", "color": 1, "lineweight": 35, "ltscale": 2.0}
        msp.add_line((0, 0), (3, 4), dxfattribs=given)
        msp.add_circle((1, 1), 2, dxfattribs=dict(given, color=3, true_color=ezdxf.rgb2int((200, 30, 60))))
        msp.add_arc((1, 1), 2, 10, 80, dxfattribs=dict(given, lineweight=50))
        msp.add_point((5, 5), dxfattribs=dict(given, invisible=1))
        msp.add_text("Kabel", dxfattribs=dict(given, insert=(1, 2), height=2.5))
        msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], dxfattribs=given)
        msp.add_mtext("Trasse", dxfattribs=dict(given, insert=(2, 3), char_height=1.5))
        msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs=given)
        msp.add_blockref("MARK", (7, 7), dxfattribs=given)
        msp.add_ray((0, 0), (1, 1), dxfattribs=given)
        stem = os.path.join(folder, f"common_groups_{form}_R2004.dxf")
        doc.saveas(stem + ".means")
        out = []
        for record in records(raw_tags(stem + ".means")):
            if (100, "AcDbEntity") in record and record[0][1] not in ("BLOCK", "ENDBLK"):
                at = record.index((100, "AcDbEntity"))
                end = next(i for i in range(at + 1, len(record)) if record[i][0] == 100)
                moved = [tag for tag in record[at + 1:end] if tag[0] in COMMON_GROUPS]
                head = record[:at + 1] + [tag for tag in record[at + 1:end] if tag[0] not in COMMON_GROUPS]
                if form == "without_the_entity_marker":
                    head.remove((100, "AcDbEntity"))
                record = head + record[end:end + 1] + moved + record[end + 1:]
            out.extend(record)
        write_tags(stem, out)


def refused_values(folder):
    """Values the objects cannot take: circles and an arc of radius 0, -5 and
    -inf, an insertion of x scale 0 and one of z scale 0, a light-weight
    polyline's negative width, a line's point given as nan. The file it
    stands for gives what the host keeps: a radius of 1 and a width of 0 (each
    said with its line), the scales of 0 as given (kept as read, written back
    while the insertion is unchanged), 0 for the nan (said)."""
    doc = ezdxf.new("R2000")
    common(doc)
    doc.blocks.new("MARK").add_circle((0, 0), 0.5)
    msp = doc.modelspace()
    msp.add_circle((1, 1), 91.5)
    msp.add_circle((2, 2), 92.5)
    msp.add_arc((3, 3), 93.5, 0, 90)
    msp.add_circle((4, 4), 94.5)
    msp.add_blockref("MARK", (5, 5), dxfattribs={"xscale": 95.5})
    msp.add_blockref("MARK", (6, 6), dxfattribs={"zscale": 96.5})
    msp.add_lwpolyline([(0, 0, 97.5, 0.25), (1, 1, 0.5, 0.5), (2, 0)], format="xyse")
    msp.add_line((0, 98.5), (3, 4))
    stem = os.path.join(folder, "refused_values_R2000.dxf")
    # As read, and as the host keeps it.
    given = {"91.5": "0", "92.5": "-5", "93.5": "0", "94.5": "-inf", "95.5": "0", "96.5": "0", "97.5": "-0.5",
             "98.5": "nan"}
    kept = {"91.5": "1.0", "92.5": "1.0", "93.5": "1.0", "94.5": "1.0", "95.5": "0", "96.5": "0", "97.5": "0.0",
            "98.5": "0.0"}
    doc.saveas(stem + ".means")
    tags = raw_tags(stem + ".means")
    write_tags(stem, [(code, given.get(value, value)) for code, value in tags])
    write_tags(stem + ".means", [(code, kept.get(value, value)) for code, value in tags])
    warns = []
    for at, (code, value) in enumerate(tags):
        if value not in given:
            continue
        kind = next(v for c, v in reversed(tags[:at]) if c == 0)
        said = f'DXF line {2 * at + 2}: group {code} ("{given[value]}") of the {kind}'
        if value in ("91.5", "92.5", "93.5"):
            warns.append(f"{said} refused: 1 kept\n")
        elif value == "94.5":
            warns.append(f"{said} is not finite: read as 0\n{said} refused: 1 kept\n")
        elif value == "97.5":
            warns.append(f"{said} refused: 0 kept\n")
        elif value == "98.5":
            warns.append(f"{said} is not finite: read as 0\n")
    with open(stem + ".warns", "w") as f:
        f.writelines(warns)


def references_to_nothing(folder):
    """A layer's plot style (390) and material (347), and an entity's material
    (347), that name objects the file does not hold: each dropped, its line
    said. The file it stands for gives none of them."""
    doc = ezdxf.new("R2000")
    common(doc)
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (3, 4), dxfattribs={"layer": "ROAD"})
    stem = os.path.join(folder, "references_to_nothing_R2000.dxf")
    doc.saveas(stem + ".means")
    given, meant, warns = [], [], []
    missing = iter(["FFF1", "FFF2", "FFF3"])

    def name_nothing(code):
        handle = next(missing)
        warns.append(f"DXF line {2 * len(given) + 2}: handle {handle} refers to no object: the reference is dropped\n")
        given.append((code, handle))

    for record in records(raw_tags(stem + ".means")):
        if record[0][1] == "LAYER" and dict(record).get(2) == "WELLS":
            record = [tag for tag in record if tag[0] != 390]
            given.extend(record)
            name_nothing(390)
            name_nothing(347)
        elif record[0][1] == "LINE" and dict(record).get(5) == line.dxf.handle:
            at = record.index((100, "AcDbEntity")) + 1
            given.extend(record[:at])
            name_nothing(347)
            given.extend(record[at:])
        else:
            given.extend(record)
        meant.extend(record)
    write_tags(stem, given)
    write_tags(stem + ".means", meant)
    with open(stem + ".warns", "w") as f:
        f.writelines(warns)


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
    r12_groups_out_of_order(folder)
    other_sections_R2013(folder)
    solids_with_a_stale_record_R2013(folder)
    old_entities_R12(folder)
    repeated_entities_R12(folder)
    xrecords_R14(folder)
    layout_without_block_record_R2000(folder)
    handles_after_other_groups(folder)
    texts_with_carets(folder)
    undecodable_bytes(folder)
    texts_without_code_page(folder)
    attribute_position_locks(folder)
    standard_linetypes_R12(folder)
    extents_in_two_dimensions(folder)
    text_styles_by_name(folder)
    placeholder_without_owner_R2000(folder)
    hard_owners_R2013(folder)
    paper_space_flags(folder)
    dimension_style_pointers(folder)
    table_extension_dictionaries(folder)
    header_codes(folder)
    code_page_dos850(folder)
    handles_after_the_file(folder)
    common_groups_after_the_marker(folder)
    refused_values(folder)
    references_to_nothing(folder)
    records_at_their_defaults(folder)


# --- the comparison

NAME_ATTRIBUTES = {"layer", "linetype", "style", "dimstyle", "name", "text_style"}
UNICODE_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")


def decoded(text):
    """A text with its \\U+XXXX escapes decoded, as the host reads it."""
    return UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def same(a, b, key=None):
    if a is None or b is None:
        return a is b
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


def defaults_of(entity):
    """The default of each attribute of the entity's type, as its definition
    gives it (the namespace's own get_default gives the entity's value when
    it has one)."""
    def default(key):
        attribute = entity.DXFATTRIBS.get(key)
        return attribute.default if attribute is not None else None
    return default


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


def compare_xdata(what, a, b, out):
    xa, xb = xdata_of(a), xdata_of(b)
    for app in sorted(set(xa) | set(xb)):
        if app not in xb:
            out.append(f"{what}: extended data of {app} lost")
        elif app not in xa:
            out.append(f"{what}: extended data of {app} added")
        elif not same(xa[app], xb[app]):
            out.append(f"{what}: extended data of {app} {xa[app]} became {xb[app]}")


def compare_entity(what, a, b, out):
    if a.dxftype() != b.dxftype():
        out.append(f"{what}: {a.dxftype()} became {b.dxftype()}")
        return
    compare_attribs(what, attribs(a), attribs(b), out, defaults=defaults_of(a))
    compare_xdata(what, a, b, out)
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


def entry_key(entry):
    """A table entry by its name; one without (a shape file) by its file."""
    name = entry.dxf.name.upper()
    return name if name else ("", entry.dxf.get("font", "").upper())


def style_named_by(doc, handle):
    """What a reference to a text style or shape file stands for: its name, or its file."""
    style = doc.entitydb.get(handle)
    if style is None or style.dxftype() != "STYLE":
        return f"no style ({handle})"
    return style.dxf.name or "shape file " + style.dxf.get("font", "")


def pattern_elements(doc, linetype):
    """A line type's dashes, each its length, flags and what it draws, a
    style by what it names (handles may differ)."""
    elements = []
    tags = linetype.pattern_tags.tags if linetype.pattern_tags else []
    for code, value in ((tag.code, tag.value) for tag in tags):
        if code == 49:
            elements.append({49: value, 74: 0})
        elif elements and code in (74, 75, 46, 50, 44, 45, 9):
            elements[-1][code] = value
        elif elements and code == 340:
            elements[-1][code] = style_named_by(doc, value)
    return elements


def compare_tables(da, db, given_handles, out):
    """Every table entry by name; its handle when the given file gives it one
    (ezdxf makes up the entries an R12 file lacks, under handles of its own)."""
    for table in ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views"):
        ta, tb = getattr(da, table), getattr(db, table)
        keys_b = {entry_key(e): e for e in tb}
        for entry in ta:
            other = keys_b.get(entry_key(entry))
            what = f"{table} {entry.dxf.name or entry_key(entry)[1]}"
            if other is None:
                out.append(f"{what}: lost")
                continue
            a, b = attribs(entry), attribs(other)
            if a.get("handle") not in given_handles:
                a.pop("handle", None)
                b.pop("handle", None)
            if da.dxfversion <= "AC1009":
                # What ezdxf makes up for an R12 file, under the next free handles.
                for key in ("plotstyle_handle", "material_handle"):
                    a.pop(key, None)
                    b.pop(key, None)
            if table == "linetypes":
                pa, pb = pattern_elements(da, entry), pattern_elements(db, other)
                if not same([sorted(e.items()) for e in pa], [sorted(e.items()) for e in pb]):
                    out.append(f"{what}: pattern {pa} became {pb}")
            if table == "dimstyles":
                for record, doc, values in ((entry, da, a), (other, db, b)):
                    if "dimtxsty_handle" in values:
                        values["dimtxsty_handle"] = style_named_by(doc, values["dimtxsty_handle"])
            compare_attribs(what, a, b, out, defaults=defaults_of(entry))


def compare_header_points(path_a, path_b, out):
    """The drawing's extents as given: a point of x and y only lies at z = 0."""
    def points(path):
        found, variable = {}, None
        for code, value in raw_tags(path):
            if code == 9:
                variable = value
            elif variable in ("$EXTMIN", "$EXTMAX") and code in (10, 20, 30):
                found.setdefault(variable, [0.0, 0.0, 0.0])[code // 10 - 1] = float(value)
        return found
    a, b = points(path_a), points(path_b)
    for variable in sorted(a):
        if not same(a[variable], b.get(variable)):
            out.append(f"header {variable}: {a[variable]} became {b.get(variable)}")


def handles_twice(path):
    """Records of a file that carry more than one handle (5; a dimension
    style's is 105, its 5 an early file's arrow block; the 5 after each
    entity of a draw-order table is the handle it sorts by)."""
    found = []
    for record in records(raw_tags(path)):
        code = 105 if record[0][1] == "DIMSTYLE" else 5
        handles = [value for i, (c, value) in enumerate(record) if c == code and record[i - 1][0] != 331]
        if record[0][1] != "SECTION" and len(handles) > 1:
            found.append(f"{record[0][1]} with handles {handles}")
    return found


def compare_blocks(da, db, out):
    """Every block, inserted or not, with its definition's attributes and
    extended data."""
    names_b = {block.name.upper(): block for block in db.blocks}
    for block in da.blocks:
        other = names_b.get(block.name.upper())
        if other is None:
            out.append(f"block {block.name}: lost")
            continue
        a, b = attribs(block.block), attribs(other.block)
        # The paper space flag of a layout's own block is the host's form.
        for key in ("handle", "owner", "paperspace"):
            a.pop(key, None)
            b.pop(key, None)
        compare_attribs(f"block {block.name}", a, b, out, defaults=defaults_of(block.block))
        compare_xdata(f"block {block.name}", block.block, other.block, out)


def raw_tags(path):
    """The file's groups as (code, value) pairs, as written."""
    if is_binary_dxf_file(path):
        with open(path, "rb") as f:
            return [(tag.code, tag.value) for tag in binary_tags_loader(f.read())]
    with open(path, encoding="utf-8", errors="replace") as f:
        return [(tag.code, tag.value) for tag in ascii_tags_loader(f)]


def group_members(path):
    """The members of each group by handle, in the order the file gives them
    (ezdxf keeps them as a set)."""
    members, current = {}, None
    for code, value in raw_tags(path):
        if code == 0:
            current = members.setdefault(len(members), []) if value == "GROUP" else None
        elif code == 340 and current is not None:
            current.append(value)
    return members


def compare_groups(da, db, path_a, path_b, out):
    """Every group: its members, in order, and its attributes."""
    groups_b = {name: group for name, group in db.groups}
    ordered_a = {tuple(sorted(m)): m for m in group_members(path_a).values()}
    ordered_b = {tuple(sorted(m)): m for m in group_members(path_b).values()}
    for name, group in da.groups:
        other = groups_b.get(name)
        if other is None:
            out.append(f"group {name}: lost")
            continue
        members_a = ordered_a.get(tuple(sorted(e.dxf.handle for e in group)))
        members_b = ordered_b.get(tuple(sorted(e.dxf.handle for e in other)))
        if members_a != members_b:
            out.append(f"group {name}: members {members_a} became {members_b}")
        for member in other:
            if other.dxf.handle not in (member.reactors.get() if member.reactors else []):
                out.append(f"group {name}: member {member.dxf.handle} without the group among its reactors")
        a, b = attribs(group), attribs(other)
        for key in ("handle", "owner"):
            a.pop(key, None)
            b.pop(key, None)
        compare_attribs(f"group {name}", a, b, out, defaults=defaults_of(group))


KNOWN_SECTIONS = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}


def other_sections(path):
    """The sections other than the known ones, in order, each its name and groups."""
    sections, current = [], None
    tags = raw_tags(path)
    for i, (code, value) in enumerate(tags):
        if code == 0 and value == "SECTION" and i + 1 < len(tags):
            name = tags[i + 1][1]
            current = [] if name not in KNOWN_SECTIONS else None
            if current is not None:
                sections.append((name, current))
        elif code == 0 and value == "ENDSEC":
            current = None
        elif current is not None:
            current.append((code, value))
    return [(name, groups[1:]) for name, groups in sections]  # without the name


def compare_other_sections(path_a, path_b, out):
    a, b = other_sections(path_a), other_sections(path_b)
    if [name for name, _ in a] != [name for name, _ in b]:
        out.append(f"sections {[name for name, _ in a]} became {[name for name, _ in b]}")
        return
    for (name, ga), (_, gb) in zip(a, b):
        if ga != gb:
            out.append(f"section {name}: {len(ga)} groups became {len(gb)}, or their values changed")


def draw_orders(doc):
    """The entities of each layout by handle, in draw order (the layout's
    draw-order table, what it does not list by handle)."""
    from ezdxf import reorder
    return {layout.name: [e.dxf.handle for e in reorder.ascending(layout, layout.get_redraw_order())]
            for layout in doc.layouts}


def compare_draw_orders(da, db, out):
    a, b = draw_orders(da), draw_orders(db)
    for name, order in a.items():
        if name in b and b[name] != order:
            out.append(f"layout {name}: draw order {order} became {b[name]}")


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
        compare_attribs(f"layout {name}", a, b, out, defaults=defaults_of(layout.dxf_layout))


def dictionaries(path):
    """Every dictionary of any kind (a record with an AcDbDictionary
    subclass) by handle, as the file gives it: its entries, each its key, the
    code that names its object (350, or 360 for a hard owner) and the
    object's handle; its hard-owner flag (280) and whether the flag comes
    before the entries. And the handles of the file's records."""
    found, handles = {}, set()
    for record in records(raw_tags(path)):
        own = next((value for code, value in record if code in (5, 105)), None)
        handles.add(own)
        if (100, "AcDbDictionary") not in record:
            continue
        entries, hard, flag_first, key, inside = [], None, True, None, False
        for code, value in record:
            if code == 100:
                inside = value == "AcDbDictionary"
            elif inside and code == 280 and hard is None:
                hard, flag_first = str(value).strip(), not entries
            elif inside and code == 3:
                key = value
            elif inside and code in (350, 360) and key is not None:
                entries.append((key, code, value))
                key = None
        found[own] = {"entries": entries, "hard": hard, "flag_first": flag_first}
    return found, handles


def compare_dictionaries(path_a, path_b, out):
    """Every dictionary of any kind keeps its entries, each naming an object
    the saved file holds (ezdxf drops a placeholder's entry quietly), and its
    hard-owner flag; a saved hard owner gives the flag before its entries and
    names them as hard owners (360), any other dictionary softly (350)."""
    a, _ = dictionaries(path_a)
    b, handles_b = dictionaries(path_b)
    for handle, given in a.items():
        saved = b.get(handle)
        if saved is None:
            continue  # a dictionary the file lost is an object compared elsewhere
        kept = {(key, entry) for key, _, entry in saved["entries"]}
        for key, _, entry in given["entries"]:
            if (key, entry) not in kept:
                out.append(f"dictionary {handle}: entry {key} {entry} lost")
            elif entry not in handles_b:
                out.append(f"dictionary {handle}: entry {key} names {entry}, which the file does not hold")
        if given["hard"] not in (None, "0") and saved["hard"] != given["hard"]:
            out.append(f"dictionary {handle}: hard-owner flag {given['hard']} became {saved['hard']}")
    for handle, saved in b.items():
        hard = saved["hard"] not in (None, "0")
        if hard and not saved["flag_first"]:
            out.append(f"saved dictionary {handle}: hard-owner flag after its entries")
        codes = {code for _, code, _ in saved["entries"]}
        if codes - {360 if hard else 350}:
            out.append(f"saved dictionary {handle}: entries named by {sorted(codes)} as a {'hard' if hard else 'soft'} owner")


def paper_space_records(path):
    """The records the file flags as in paper space (67 1), by handle: BLOCK
    and ENDBLK of a layout's block, and entities (ezdxf gives an entity the
    flag of its layout, whatever the file says)."""
    return {next(value for code, value in record if code == 5): record[0][1]
            for record in records(raw_tags(path))
            if any(code == 67 and str(value).strip() == "1" for code, value in record) and any(code == 5 for code, _ in record)}


def compare_paper_space_flags(path_a, path_b, out):
    b = paper_space_records(path_b)
    for handle, kind in paper_space_records(path_a).items():
        if handle not in b:
            out.append(f"{kind} {handle}: paper space flag (67) lost")


def compare_xrecords(da, db, out):
    """Every xrecord's data, item by item (a reader counts them)."""
    def data(doc):
        return {e.dxf.handle: [(code, value) for code, value in e.tags] for e in doc.objects if e.dxftype() == "XRECORD"}
    xa, xb = data(da), data(db)
    for handle, items in xa.items():
        if handle not in xb:
            out.append(f"XRECORD {handle}: lost")
        elif not same(items, xb[handle]):
            out.append(f"XRECORD {handle}: {items} became {xb[handle]}")


def later_form_faults(path, out):
    """An entity record of a saved file without its owner or its subclass
    markers (the common one, then its kind's; a SEQEND has the common one
    only), which readers of the later form take for another or drop."""
    section = None
    for record in records(raw_tags(path)):
        kind = record[0][1]
        if kind == "SECTION":
            section = record[1][1] if len(record) > 1 else None
            continue
        if kind == "ENDSEC":
            section = None
        if section not in ("ENTITIES", "BLOCKS"):
            continue
        handle = next((value for code, value in record if code == 5), "?")
        markers = [value for code, value in record if code == 100]
        if not any(code == 330 for code, _ in record):
            out.append(f"saved {kind} {handle}: no owner")
        if markers[:1] != ["AcDbEntity"] or (kind != "SEQEND" and len(markers) < 2):
            out.append(f"saved {kind} {handle}: subclass markers {markers}")


def standard_linetype_faults(path, out):
    """The standard line types of a saved file, spelt as later versions spell
    them (a reader may look them up so)."""
    names = [value for record in records(raw_tags(path)) if record[0] == (0, "LTYPE") for code, value in record
             if code == 2]
    for standard in ("ByBlock", "ByLayer"):
        if standard not in names:
            out.append(f"saved line types {names}: no {standard}")


def removed_by_audit(doc, out):
    before = entities_by_handle(doc)
    doc.audit()
    after = entities_by_handle(doc)
    for handle, (block, entity) in before.items():
        if handle not in after or not after[handle][1].is_alive:
            out.append(f"saved {entity.dxftype()} {handle} in {block}: removed by ezdxf's audit")


# The items of an R12 viewport's MVIEW list, in their order (a point is one item).
MVIEW_ITEMS = ["version", "view_target_point", "view_direction_vector", "view_twist_angle", "view_height",
               "center_x", "center_y", "perspective_lens_length", "front_clip_plane_z_value",
               "back_clip_plane_z_value", "view_mode", "circle_zoom", "fast_zoom", "ucs_icon", "snap", "grid",
               "snap_style", "snap_isopair", "snap_angle", "snap_base_x", "snap_base_y", "snap_spacing_x",
               "snap_spacing_y", "grid_spacing_x", "grid_spacing_y", "hidden_in_plot"]
MVIEW_FLAGS = {"fast_zoom": 0x80, "snap": 0x100, "grid": 0x200, "snap_style": 0x400, "hidden_in_plot": 0x800}


def r12_viewport_views(path):
    """The view of each viewport of an R12 file by handle, read from its
    MVIEW list as the attributes later versions give it (ezdxf leaves them
    unset)."""
    views = {}
    for record in records(raw_tags(path)):
        if record[0][1] != "VIEWPORT" or (1000, "MVIEW") not in record:
            continue
        items = []
        for code, value in record[record.index((1000, "MVIEW")) + 2:]:
            if code == 1002:
                break
            if code in (1020, 1030):
                items[-1].append(float(value))
            else:
                items.append([float(value)])
        v = {name: item if len(item) > 1 else item[0] for name, item in zip(MVIEW_ITEMS, items)}
        flags = int(v["view_mode"]) & 0x1F | (int(v["ucs_icon"]) & 3) << 5
        flags |= sum(bit for name, bit in MVIEW_FLAGS.items() if v[name]) | {1: 0x1000, 2: 0x2000}.get(int(v["snap_isopair"]), 0)
        handle = next(value for code, value in record if code == 5)
        views[handle] = {
            "view_target_point": tuple(v["view_target_point"]), "view_direction_vector": tuple(v["view_direction_vector"]),
            "view_twist_angle": v["view_twist_angle"], "view_height": v["view_height"],
            "view_center_point": (v["center_x"], v["center_y"]), "perspective_lens_length": v["perspective_lens_length"],
            "front_clip_plane_z_value": v["front_clip_plane_z_value"], "back_clip_plane_z_value": v["back_clip_plane_z_value"],
            "circle_zoom": int(v["circle_zoom"]), "snap_angle": v["snap_angle"],
            "snap_base_point": (v["snap_base_x"], v["snap_base_y"]), "snap_spacing": (v["snap_spacing_x"], v["snap_spacing_y"]),
            "grid_spacing": (v["grid_spacing_x"], v["grid_spacing_y"]), "flags": flags}
    return views


def header_variables(path):
    """Each header variable by name: the code of its first group and its value."""
    found, variable = {}, None
    for code, value in raw_tags(path):
        if code == 0:
            variable = None
        elif code == 9:
            variable = value
        elif variable is not None and variable not in found:
            found[variable] = (code, value)
    return found


def compare_header(path_a, path_b, out):
    """Every variable the format has with its code; one it does not with the
    code it was given; the code page as the file names it."""
    from ezdxf.sections.headervars import HEADER_VAR_MAP
    a, b = header_variables(path_a), header_variables(path_b)
    for name, (code, _) in sorted(b.items()):
        known = HEADER_VAR_MAP.get(name)
        # The version and its maintenance number are the saved file's own.
        expected = None if name in ("$ACADVER", "$ACADMAINTVER") else known.code if known else a.get(name, (None,))[0]
        if expected is not None and code != expected:
            out.append(f"header {name}: written with group {code}, not {expected}")
    if "$DWGCODEPAGE" in a and a["$DWGCODEPAGE"][1] != b.get("$DWGCODEPAGE", (None, None))[1]:
        out.append(f"header $DWGCODEPAGE: {a['$DWGCODEPAGE'][1]} became {b.get('$DWGCODEPAGE', (None, None))[1]}")


def table_heads(path):
    """Each table's head by name: its handle and its extension dictionary."""
    heads = {}
    for record in records(raw_tags(path)):
        if record[0][1] != "TABLE":
            continue
        values = dict(record)
        xdict = next((record[i + 1][1] for i, tag in enumerate(record[:-1]) if tag == (102, "{ACAD_XDICTIONARY")), None)
        heads[values.get(2)] = (values.get(5), xdict)
    return heads


def owners(path):
    """The owner (330) each record of the file names, by handle."""
    return {dict(record).get(5): dict(record).get(330) for record in records(raw_tags(path))}


def compare_table_heads(path_a, path_b, out):
    """A table's extension dictionary stays linked, and owned by the table."""
    a, b = table_heads(path_a), table_heads(path_b)
    owned_by = owners(path_b)
    for name, (_, xdict) in a.items():
        handle, kept = b.get(name, (None, None))
        if xdict is not None and kept != xdict:
            out.append(f"table {name}: extension dictionary {xdict} became {kept}")
        elif xdict is not None and owned_by.get(xdict) != handle:
            out.append(f"table {name}: its extension dictionary {xdict} is owned by {owned_by.get(xdict)}")


def record_handles(path):
    """Each handle the file gives a record (a dimension style's is 105), with
    the record's type; handles given twice are left out."""
    found, twice = {}, set()
    for record in records(raw_tags(path)):
        kind = record[0][1]
        handle = dict(record).get(105 if kind == "DIMSTYLE" else 5)
        if kind in ("SECTION", "ENDSEC", "EOF") or not handle:
            continue
        handle = handle.strip().upper()
        if handle in found:
            twice.add(handle)
        found[handle] = kind
    return {handle: kind for handle, kind in found.items() if handle not in twice}


def compare_handles(path_a, path_b, out):
    """No handle of the given file names a record of another type in the
    saved one (SEQEND and block ends among them), and the saved seed lies
    above every handle saved."""
    a, b = record_handles(path_a), record_handles(path_b)
    for handle, kind in a.items():
        if handle in b and b[handle] != kind:
            out.append(f"handle {handle} of a {kind} given to a {b[handle]}")
    seed = header_variables(path_b).get("$HANDSEED", (5, "0"))[1]
    numbers = [int(handle, 16) for handle in b if re.fullmatch("[0-9A-F]+", handle)]
    if numbers and int(seed, 16) <= max(numbers):
        out.append(f"saved $HANDSEED {seed} not above handle {max(numbers):X}")


def compare(path_a, path_b):
    da, db = ezdxf.readfile(path_a), ezdxf.readfile(path_b)
    out = []
    ea, eb = entities_by_handle(da), entities_by_handle(db)
    if da.dxfversion <= "AC1009":
        for handle, view in r12_viewport_views(path_a).items():
            if handle in ea:
                for name, value in view.items():
                    ea[handle][1].dxf.set(name, value)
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
    # What a reader makes up for a file without tables differs from reader to reader.
    if any(code == 2 and value == "TABLES" for code, value in raw_tags(path_a)):
        compare_tables(da, db, record_handles(path_a), out)
        compare_blocks(da, db, out)
    compare_groups(da, db, path_a, path_b, out)
    compare_other_sections(path_a, path_b, out)
    compare_header_points(path_a, path_b, out)
    compare_header(path_a, path_b, out)
    compare_table_heads(path_a, path_b, out)
    compare_handles(path_a, path_b, out)
    for record in handles_twice(path_b):
        out.append(f"saved {record}")
    for cls in db.classes:
        if not cls.dxf.name or not cls.dxf.cpp_class_name:
            out.append(f"class {cls.dxf.name!r}: written without its names")
    # ezdxf makes the layouts and plot styles an R12 file lacks as it reads it.
    if da.dxfversion > "AC1009":
        compare_layouts(da, db, out)
    if not headerless:
        compare_draw_orders(da, db, out)
    compare_xrecords(da, db, out)
    compare_dictionaries(path_a, path_b, out)
    compare_paper_space_flags(path_a, path_b, out)
    later_form_faults(path_b, out)
    standard_linetype_faults(path_b, out)
    removed_by_audit(ezdxf.readfile(path_b), out)
    for line in out:
        print(line)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        compare(sys.argv[2], sys.argv[3])
