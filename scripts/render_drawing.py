#!/usr/bin/python3
"""Renders a drawing the package saved to the pictures a user looks at.

    render_drawing.py DRAWING.dxf OUT_DIR

writes to OUT_DIR:
- plan.png and plan.svg: what the package drew on the plan (cable routes
  and wells, labels, masks and the quantity table) with a margin, at a
  size where its smallest text is at least PLAN_TEXT_PX pixels high;
- road.png and road.svg: the whole road with the design on it, small;
- profile.png and profile.svg, when the drawing holds a profile: its first
  sheet (ruler, grid, ground lines, pipes, wells and table).
The drawing's own lines (the road) are drawn grey when a colour of theirs is
a route's. A text is drawn no wider than the drawing leaves it room (see
fit_text_widths).
The SVGs keep the texts as text. The pictures are the demo's, not
the package's: the drawing itself stays the record, drawn here as far as
ezdxf's drawing add-on draws wipeouts and line widths. Polylines with widths
(the route labels' downhill arrows, the profile's pipes and wells) are
filled outlines drawn here, segment by segment (see width_outlines).
"""
import math
import re
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.font_manager import FontProperties, findfont  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf import bbox, colors  # noqa: E402
from ezdxf.math import Vec2, Vec3  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.mpl_text_renderer import MplTextRenderer  # noqa: E402
from ezdxf.addons.drawing.properties import Filling, LayoutProperties  # noqa: E402

DPI = 200
BACKGROUND = "#ffffff"
# The plan is scaled so that its smallest text is PLAN_TEXT_PX pixels high,
# and is at least PLAN_MIN_WIDTH wide, its larger side at most PLAN_MAX_SIDE.
PLAN_TEXT_PX = 11
PLAN_MIN_WIDTH = 1600
PLAN_MAX_SIDE = 8000
# The whole road and the profile sheet are as wide as this and as high as
# their window's proportions ask, within a quarter of that width and that
# width; a window of other proportions is fitted in, centred.
ROAD_WIDTH = 1200
PROFILE_WIDTH = 2400
# Margin around a window, as a share of its larger side.
MARGIN = 0.04
# The drawing's own lines when a colour of theirs is a route's.
CLASH_GREY = (150, 150, 150)
# The chord of a bulged segment of a polyline with widths turns by at most
# this many radians between two points of its outline.
ARC_STEP = math.pi / 32

CJK_FAMILY = "WenQuanYi Micro Hei"  # Debian's fonts-wqy-microhei
LABEL_LAYER = "Kelvo-标注"
QUANTITY_TITLE = "本工程的工程数量有:"
RULER_LINK = "VemkDm_BiaoChi"
RULER_RECORD = "VemkDm_DmData"
RULER_LIST = "VemkDm_DimEnt"
TABLE_HEAD_PREFIX = "qvgx_gszdtablehead"
CAPTION_BAND_MM = 25.2
DWG_SETUP = "QV_DWGSETUP"
DWG_SETUP_CLASS = "CRidizIvVarsDwgSetup"


class _CjkTextRenderer(MplTextRenderer):
    """Draws every text style in the one CJK font: the drawing's styles name
    fonts (SHX, Windows TrueType) that a Debian machine does not have, and
    the fallback has no Chinese glyphs."""

    def get_font_properties(self, font):
        return self.default_font


def cjk_font():
    try:
        # Named as well as loaded from its file, so that an SVG asks for it by name.
        return FontProperties(family=CJK_FAMILY,
                              fname=findfont(FontProperties(family=CJK_FAMILY), fallback_to_default=False))
    except ValueError:
        sys.exit("render_drawing: the font %s is missing (scripts/setup.sh installs fonts-wqy-microhei)" % CJK_FAMILY)


def app_names(entity):
    return set(entity.xdata.data) if entity.xdata else set()


def is_cable_object(entity):
    return any(name.startswith("Type__") for name in app_names(entity))


def is_road_line(entity):
    return any(name.startswith("DLZH_") for name in app_names(entity))


def ruler_link(entity):
    """The handle of the ruler an entity of a profile is linked to, or None."""
    if RULER_LINK not in app_names(entity):
        return None
    for tag in entity.get_xdata(RULER_LINK):
        if tag.code == 1000 and tag.value not in ("{", "}"):
            return tag.value.upper()
    return None


def is_ruler(entity):
    xdict = entity.get_extension_dict() if entity.has_extension_dict else None
    return xdict is not None and RULER_RECORD in xdict


def quantity_table(msp):
    """The texts of the quantity table: the title and the rows under it (the
    first column at the title's x, each row's cells at its row's y)."""
    titles = [t for t in msp.query("TEXT") if t.dxf.text == QUANTITY_TITLE]
    if not titles:
        return []
    title = titles[0]
    x, y, pitch = title.dxf.insert.x, title.dxf.insert.y, 1.5 * title.dxf.height
    texts = [t for t in msp.query("TEXT") if t.dxf.layer == title.dxf.layer]
    firsts = sorted((t for t in texts if abs(t.dxf.insert.x - x) < 1e-6 and t.dxf.insert.y < y),
                    key=lambda t: -t.dxf.insert.y)
    rows, last = [], y
    for t in firsts:
        if last - t.dxf.insert.y > 2 * pitch:
            break
        rows.append(t.dxf.insert.y)
        last = t.dxf.insert.y
    return [title] + [t for t in texts if t.dxf.insert.x >= x and any(abs(t.dxf.insert.y - r) < 1e-6 for r in rows)]


def profile_entities(msp):
    """The first profile of the drawing: its ruler, the entities linked to
    it (by "VemkDm_BiaoChi") or listed on it (the record "VemkDm_DimEnt"),
    the table head; and the lowest y the window takes, the caption band of
    25.2 paper millimetres under the table head."""
    rulers = [e for e in msp if is_ruler(e)]
    if not rulers:
        return [], None
    ruler = rulers[0]
    doc = ruler.doc
    handle = ruler.dxf.handle.upper()
    linked = [e for e in msp if e is not ruler and ruler_link(e) == handle]
    listed = []
    records = ruler.get_extension_dict()
    if RULER_LIST in records:
        for code, chunk in records[RULER_LIST].tags:
            entity = doc.entitydb.get(chunk.split(b"\0")[0].decode()) if code == 310 else None
            if entity is not None and entity.is_alive:
                listed.append(entity)
    heads = [e for e in msp.query("INSERT") if e.dxf.name.lower().startswith(TABLE_HEAD_PREFIX)]
    bottom = None
    if heads:
        # The output scale turns paper millimetres into drawing units (1:500
        # makes 1 mm 0.5).
        bottom = bbox.extents(heads, fast=True).extmin.y - CAPTION_BAND_MM * output_scale(doc) / 1000.0
    return [ruler] + linked + listed + heads, bottom


def output_scale(doc):
    """The drawing setup's output scale (the object "QV_DWGSETUP", group
    40), 500 when the drawing has none."""
    setup = doc.rootdict.get(DWG_SETUP)
    try:
        scale = setup.xtags.get_subclass(DWG_SETUP_CLASS).get_first_value(40)
    except (AttributeError, ezdxf.DXFValueError, ezdxf.DXFKeyError):
        return 500.0
    return scale if scale > 0 else 500.0


def design_entities(msp, in_profile):
    """What the package drew on the plan: cable objects, labels, masks and
    the quantity table, leaving out the profile's entities (handles)."""
    design = [e for e in msp if e.dxf.handle not in in_profile and
              (is_cable_object(e) or e.dxf.layer == LABEL_LAYER or e.dxftype() == "WIPEOUT")]
    return design + quantity_table(msp)


def window(entities, bottom=None):
    box = bbox.extents(entities, fast=True)
    if not box.has_data:
        return None
    (x0, y0), (x1, y1) = (box.extmin.x, box.extmin.y), (box.extmax.x, box.extmax.y)
    if bottom is not None:
        y0 = min(y0, bottom)
    margin = MARGIN * max(x1 - x0, y1 - y0)
    return x0 - margin, y0 - margin, x1 + margin, y1 + margin


def text_heights(entities):
    """The heights of the texts among the entities (with a block
    reference's attributes), leaving out texts of no height."""
    for e in entities:
        kind = e.dxftype()
        if kind in ("TEXT", "ATTRIB"):
            yield e.dxf.height
        elif kind == "MTEXT":
            yield e.dxf.char_height
        elif kind == "INSERT":
            yield from (a.dxf.height for a in e.attribs)


def plan_size(view, entities):
    """The plan's picture size: its smallest text PLAN_TEXT_PX high."""
    w, h = view[2] - view[0], view[3] - view[1]
    heights = [x for x in text_heights(entities) if x > 0]
    scale = PLAN_MIN_WIDTH / w
    if heights:
        scale = max(scale, PLAN_TEXT_PX / min(heights))
    if max(w, h) * scale > PLAN_MAX_SIDE:
        scale = PLAN_MAX_SIDE / max(w, h)
        if heights:
            print("render_drawing: the plan is too large to show its smallest text %.1f pixels high; it shows it %.1f"
                  % (PLAN_TEXT_PX, min(heights) * scale))
    return round(w * scale), round(h * scale)


def fitted_size(view, width):
    """A picture WIDTH wide and as high as the window asks, within bounds."""
    height = round(width * (view[3] - view[1]) / (view[2] - view[0]))
    return width, min(max(height, width // 4), width)


def grey_on_colour_clash(doc, msp, own):
    """Draws the drawing's own entities (all but OWN, the handles of what
    the package drew) grey when one of them has a route's colour, so that
    the road never reads as a route."""
    context = RenderContext(doc)
    context.set_current_layout(msp)
    routes = {context.resolve_all(e).color for e in msp if is_cable_object(e) and e.dxftype() != "INSERT"}
    others = [e for e in msp if e.dxf.handle not in own]
    if any(context.resolve_all(e).color in routes for e in others):
        grey = colors.rgb2int(CLASH_GREY)
        for e in others:
            e.dxf.true_color = grey


def fit_text_widths(msp, backend):
    """Narrows the texts that the picture's font would draw wider than the
    drawing leaves them room: a centred or right-aligned text to the width
    the drawing placed it at (from its insertion point to its alignment
    point, as the program that wrote it measured it in the drawing's own text
    style), a left-aligned one to the room before the next text on its line.
    Texts of neighbouring table rows and columns then stay apart, as in the
    drawing, although the CJK font is wider than the drawing's text style."""
    texts = []  # (entity, direction, start along it, baseline across it, width drawn, width placed)
    for text in msp.query("TEXT"):
        value, height, halign = text.dxf.text, text.dxf.height, text.dxf.halign
        if not value.strip() or height <= 0 or halign not in (0, 1, 2, 4):
            continue  # aligned and fitted texts: the add-on fits them itself
        angle = math.radians(text.dxf.rotation)
        u, v = Vec3(math.cos(angle), math.sin(angle)), Vec3(-math.sin(angle), math.cos(angle))
        drawn = backend.get_text_line_width(value, height) * text.dxf.width
        placed, start = None, text.dxf.insert.dot(u)
        if halign != 0:
            placed = abs((text.dxf.align_point - text.dxf.insert).dot(u)) * (1 if halign == 2 else 2)
            start = text.dxf.align_point.dot(u) - placed * (1 if halign == 2 else 0.5)
        texts.append((text, round(text.dxf.rotation, 1), start, text.dxf.insert.dot(v), drawn, placed))
    for text, rotation, start, baseline, drawn, placed in texts:
        if placed is None:
            height = text.dxf.height
            starts = [s for t, r, s, b, _, _ in texts
                      if t is not text and r == rotation and abs(b - baseline) < height / 2 and s > start]
            placed = min(starts) - start - 0.2 * height if starts else None
        if placed and placed > 0 and drawn > placed:
            text.dxf.width *= placed / drawn


def polyline_widths(entity):
    """The vertices of a 2D polyline as (point, start width, end width,
    bulge) in its OCS, whether it is closed and its elevation; None when no
    vertex has a width, so that it is drawn as a line. A vertex without
    widths of its own takes the polyline's constant width, as the package
    reads it."""
    if entity.dxftype() == "LWPOLYLINE":
        constant = entity.dxf.const_width
        vertices = [(Vec2(x, y), s, e, b) if (s or e) else (Vec2(x, y), constant, constant, b)
                    for x, y, s, e, b in entity.lwpoints]
        closed, elevation = entity.closed, entity.dxf.elevation
    elif entity.dxftype() == "POLYLINE" and entity.is_2d_polyline:
        start, end = entity.dxf.default_start_width, entity.dxf.default_end_width
        vertices = [(Vec2(v.dxf.location), v.dxf.get("start_width", start), v.dxf.get("end_width", end),
                     v.dxf.bulge) for v in entity.vertices]
        closed, elevation = entity.is_closed, Vec3(entity.dxf.elevation).z
    else:
        return None
    if not any(s or e for _, s, e, _ in vertices):
        return None
    return vertices, closed, elevation


def segment_stations(p0, p1, bulge):
    """Points along a segment, each with the unit normal to the left of the
    way there and the share of the segment up to it: the two ends of a
    straight segment, points at most ARC_STEP apart along a bulged one;
    none for a segment of no length."""
    chord = p1 - p0
    if chord.magnitude < 1e-12:
        return []
    if not bulge:
        normal = chord.orthogonal().normalize()
        return [(p0, normal, 0.0), (p1, normal, 1.0)]
    angle = 4 * math.atan(bulge)  # the arc's turn, counter-clockwise when positive
    centre = p0.lerp(p1) + chord.orthogonal() * (0.5 / math.tan(angle / 2))
    radius, start = (p0 - centre).magnitude, (p0 - centre).angle
    count = max(2, math.ceil(abs(angle) / ARC_STEP))
    stations = []
    for i in range(count + 1):
        radial = Vec2.from_angle(start + angle * i / count)
        stations.append((centre + radial * radius, -radial if angle > 0 else radial, i / count))
    return stations


def width_outlines(vertices, closed):
    """What a polyline with widths shows, in OCS points: a filled outline
    (a polygon) for every segment with a width at either end, the width
    running linearly from its start width to its end width, a bevel
    (another polygon) at a vertex between two such segments where both have
    a width; a line (a point list) for every segment without width. The
    add-on joins straight segments into one outline, which loses a width
    that changes where two segments meet in a straight line: the downhill
    arrow of a route label (a segment of no width, then one from 0.35 to 0)
    came out as an outline of no width."""
    count = len(vertices) if closed else len(vertices) - 1
    polygons, lines, ends = [], [], []  # ends: each segment's first and last (left, right) corners
    for i in range(max(count, 0)):
        p0, w0, w1, bulge = vertices[i]
        stations = segment_stations(p0, vertices[(i + 1) % len(vertices)][0], bulge)
        if stations and not (w0 or w1):
            lines.append([p for p, _, _ in stations])
        if not stations or not (w0 or w1):
            ends.append(None)
            continue
        half = [(w0 + (w1 - w0) * t) / 2 for _, _, t in stations]
        left = [p + n * h for (p, n, _), h in zip(stations, half)]
        right = [p - n * h for (p, n, _), h in zip(stations, half)]
        polygons.append(left + right[::-1])
        ends.append(((left[0], right[0]), (left[-1], right[-1])))
    for i in range(count if closed else count - 1):
        j = (i + 1) % count
        if ends[i] and ends[j] and vertices[i][2] and vertices[j][1]:
            (end_left, end_right), (start_left, start_right) = ends[i][1], ends[j][0]
            polygons.append([end_left, start_left, start_right, end_right])
    return polygons, lines


class _Frontend(Frontend):
    """The add-on's frontend, with polylines with widths drawn as
    width_outlines makes them."""

    def draw_polyline_entity(self, entity, properties):
        widths = polyline_widths(entity)
        if widths is None:
            return super().draw_polyline_entity(entity, properties)
        vertices, closed, elevation = widths
        ocs = entity.ocs()

        def wcs(points):
            return list(ocs.points_to_wcs([Vec3(p.x, p.y, elevation) for p in points]))

        polygons, lines = width_outlines(vertices, closed)
        properties.filling = Filling()
        for polygon in polygons:
            self._designer.draw_filled_polygon(wcs(polygon), properties)
        for line in lines:
            points = wcs(line)
            for start, end in zip(points, points[1:]):
                self._designer.draw_line(start, end, properties)


def draw(doc, msp, ax, font):
    """Draws the model space on the axes as the pictures show it; the
    backend, which keeps the texts it drew."""
    backend = _Backend(ax, font)
    fit_text_widths(msp, backend)
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors(BACKGROUND)
    _Frontend(RenderContext(doc), backend).draw_layout(msp, finalize=True, layout_properties=properties)
    return backend


class _Backend(MatplotlibBackend):
    """The add-on's matplotlib backend, which draws texts as outlines, with
    each text kept too, so that an SVG can show it as text instead."""

    def __init__(self, ax, font):
        super().__init__(ax, adjust_figure=False, font=font)
        self._text_renderer = _CjkTextRenderer(font)
        self.texts = []  # (outline patch, text, transform, cap height, colour)

    def draw_text(self, text, transform, properties, cap_height):
        before = len(self.ax.patches)
        super().draw_text(text, transform, properties, cap_height)
        if len(self.ax.patches) > before:
            self.texts.append((self.ax.patches[-1], text, transform, cap_height, properties.color))


class _SvgTexts:
    """The texts of a drawn figure as SVG text elements for one view: the
    outlines hidden, a text artist in the CJK font at each text's baseline,
    the width factor added to the saved file's transforms afterwards."""

    def __init__(self, ax, backend, view, size):
        self.ax, self.artists, self.widths = ax, [], {}
        self.outlines = [entry[0] for entry in backend.texts]
        font = backend._text_renderer.default_font
        points_per_unit = 72.0 * size[0] / DPI / (view[2] - view[0])
        x0, y0, x1, y1 = view
        for patch, text, transform, cap_height, colour in backend.texts:
            origin, ux = transform.transform((0, 0, 0)), transform.transform_direction((1, 0, 0))
            if not (x0 <= origin.x <= x1 and y0 <= origin.y <= y1):
                continue
            font_units = backend._text_renderer.get_scale(cap_height, font)
            gid = "vemk-text-%d" % len(self.artists)
            self.widths[gid] = math.hypot(ux.x, ux.y)
            self.artists.append(ax.text(
                origin.x, origin.y, text.replace("$", r"\$"), fontproperties=font,
                fontsize=font_units * points_per_unit, color=colour[:7],
                rotation=math.degrees(math.atan2(ux.y, ux.x)), rotation_mode="anchor",
                ha="left", va="baseline", clip_on=False, gid=gid))

    def __enter__(self):
        for patch in self.outlines:
            patch.set_visible(False)
        return self

    def __exit__(self, *exc):
        for artist in self.artists:
            artist.remove()
        for patch in self.outlines:
            patch.set_visible(True)

    def widen(self, svg):
        """The saved SVG with each text's width factor in its transform."""
        def scaled(m):
            factor = self.widths.get(m.group(1), 1.0)
            x, y = float(m.group(3)), float(m.group(4))
            if abs(factor - 1.0) < 1e-6:
                return m.group(0)
            return m.group(0)[:-1] + ' translate(%g %g) scale(%g 1) translate(%g %g)"' % (x, y, factor, -x, -y)
        return re.sub(r'<g id="(vemk-text-\d+)">\s*<text\b[^>]*?(x="([-\d.e]+)" y="([-\d.e]+)")[^>]*?transform="[^"]*"',
                      scaled, svg)


def save_view(fig, ax, backend, view, size, out_dir, name):
    width, height = size
    fig.set_size_inches(width / DPI, height / DPI)
    x0, y0, x1, y1 = view
    # Fit the window into the picture without distorting it.
    s = max((x1 - x0) / width, (y1 - y0) / height)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    shown = (cx - s * width / 2, cy - s * height / 2, cx + s * width / 2, cy + s * height / 2)
    ax.set_xlim(shown[0], shown[2])
    ax.set_ylim(shown[1], shown[3])
    fig.savefig(Path(out_dir) / f"{name}.png", dpi=DPI, facecolor=BACKGROUND)
    with _SvgTexts(ax, backend, shown, size) as texts:
        svg = Path(out_dir) / f"{name}.svg"
        fig.savefig(svg, dpi=DPI, facecolor=BACKGROUND)
        svg.write_text(texts.widen(svg.read_text(encoding="utf-8")), encoding="utf-8")
    print(f"render_drawing: wrote {name}.png and {name}.svg")


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: render_drawing.py DRAWING.dxf OUT_DIR")
    try:
        doc = ezdxf.readfile(argv[1])
    except (IOError, ezdxf.DXFStructureError) as error:
        sys.exit(f"render_drawing: cannot read {argv[1]}: {error}")
    msp = doc.modelspace()
    font = cjk_font()
    Path(argv[2]).mkdir(parents=True, exist_ok=True)
    matplotlib.rcParams["svg.fonttype"] = "none"

    profile, bottom = profile_entities(msp)
    in_profile = {e.dxf.handle for e in profile}
    design = design_entities(msp, in_profile)
    plan_view = window(design)
    if plan_view is None:
        sys.exit(f"render_drawing: {argv[1]} holds no plan to draw")
    road_view = window(design + [e for e in msp if is_road_line(e)])
    grey_on_colour_clash(doc, msp, in_profile | {e.dxf.handle for e in design})

    fig = plt.figure(dpi=DPI)
    ax = fig.add_axes((0, 0, 1, 1))
    ax.set_axis_off()
    backend = draw(doc, msp, ax, font)

    save_view(fig, ax, backend, plan_view, plan_size(plan_view, design), argv[2], "plan")
    save_view(fig, ax, backend, road_view, fitted_size(road_view, ROAD_WIDTH), argv[2], "road")
    if profile:
        view = window(profile, bottom)
        save_view(fig, ax, backend, view, fitted_size(view, PROFILE_WIDTH), argv[2], "profile")
    else:
        print("render_drawing: the drawing holds no profile")
    plt.close(fig)


if __name__ == "__main__":
    main(sys.argv)
