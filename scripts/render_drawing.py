#!/usr/bin/python3
"""Renders a drawing the package saved to the pictures a user looks at.

    render_drawing.py DRAWING.dxf OUT_DIR

writes OUT_DIR/plan.png and plan.svg (the plan: cable routes and wells, the
road, labels, masks and the quantity table) and, when the drawing holds a
profile, OUT_DIR/profile.png and profile.svg (its first sheet: ruler, grid,
ground lines, pipes, wells and table). The pictures are the demo's, not the
package's: the drawing itself stays the record, drawn here as far as ezdxf's
drawing add-on draws wipeouts and line widths.
"""
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.font_manager import FontProperties, findfont  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf import bbox  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.mpl_text_renderer import MplTextRenderer  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402

# The pictures are WIDTH pixels wide (at DPI dots per inch) and as high as
# their window's proportions ask, within HEIGHTS; a window of other
# proportions is fitted in, centred.
WIDTH = 2400
HEIGHTS = (600, 2400)
DPI = 200
BACKGROUND = "#ffffff"
# Margin around a window, as a share of its larger side.
MARGIN = 0.04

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
        return FontProperties(fname=findfont(FontProperties(family=CJK_FAMILY), fallback_to_default=False))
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


def window(entities, bottom=None):
    box = bbox.extents(entities, fast=True)
    if not box.has_data:
        return None
    (x0, y0), (x1, y1) = (box.extmin.x, box.extmin.y), (box.extmax.x, box.extmax.y)
    if bottom is not None:
        y0 = min(y0, bottom)
    margin = MARGIN * max(x1 - x0, y1 - y0)
    return x0 - margin, y0 - margin, x1 + margin, y1 + margin


def save_view(fig, ax, view, out_dir, name):
    width = WIDTH
    height = min(max(round(WIDTH * (view[3] - view[1]) / (view[2] - view[0])), HEIGHTS[0]), HEIGHTS[1])
    fig.set_size_inches(width / DPI, height / DPI)
    x0, y0, x1, y1 = view
    # Fit the window into the picture without distorting it.
    sx, sy = (x1 - x0) / width, (y1 - y0) / height
    s = max(sx, sy)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    ax.set_xlim(cx - s * width / 2, cx + s * width / 2)
    ax.set_ylim(cy - s * height / 2, cy + s * height / 2)
    for suffix in ("png", "svg"):
        fig.savefig(Path(out_dir) / f"{name}.{suffix}", dpi=DPI, facecolor=BACKGROUND)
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

    profile, bottom = profile_entities(msp)
    in_profile = {e.dxf.handle for e in profile}
    plan = [e for e in msp if e.dxf.handle not in in_profile and
            (is_cable_object(e) or is_road_line(e) or e.dxf.layer == LABEL_LAYER)]
    plan += quantity_table(msp)
    plan_view = window(plan)
    if plan_view is None:
        sys.exit(f"render_drawing: {argv[1]} holds no plan to draw")

    fig = plt.figure(dpi=DPI)
    ax = fig.add_axes((0, 0, 1, 1))
    ax.set_axis_off()
    backend = MatplotlibBackend(ax, adjust_figure=False, font=font)
    backend._text_renderer = _CjkTextRenderer(font)
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors(BACKGROUND)
    Frontend(RenderContext(doc), backend).draw_layout(msp, finalize=True, layout_properties=properties)

    save_view(fig, ax, plan_view, argv[2], "plan")
    if profile:
        save_view(fig, ax, window(profile, bottom), argv[2], "profile")
    else:
        print("render_drawing: the drawing holds no profile")
    plt.close(fig)


if __name__ == "__main__":
    main(sys.argv)
