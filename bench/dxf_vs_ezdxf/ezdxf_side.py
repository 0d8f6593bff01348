"""The ezdxf side of the DXF benchmark.

make PATH N   writes a drawing of about N entities: lines, polylines with bulges,
              block references with attributes and texts, half of them with xdata.
time PATH OUT reads PATH with ezdxf.readfile and writes it to OUT with saveas,
              and prints the two times in seconds as "read=R write=W".
"""
import sys
import time

import ezdxf

APP = "VEMK_BENCH"


def make(path, count):
    doc = ezdxf.new("R2013")
    doc.appids.new(APP)
    for i in range(8):
        doc.layers.add(f"CABLE-{i}", color=i + 1)
    well = doc.blocks.new("WELL")
    well.add_circle((0, 0), 1.0)
    well.add_attdef("NO", (0, 1.2), dxfattribs={"height": 0.5})
    well.add_attdef("TYPE", (0, -1.2), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    kinds = 4
    for i in range(count):
        x = (i % 1000) * 10.0 + 0.125
        y = (i // 1000) * 10.0 + 0.25
        attribs = {"layer": f"CABLE-{i % 8}"}
        kind = i % kinds
        if kind == 0:
            e = msp.add_line((x, y, 0), (x + 7.5, y + 3.25, 0), dxfattribs=attribs)
        elif kind == 1:
            points = [(x, y, 0, 0, 0.5), (x + 3, y, 0.1, 0.1, 0), (x + 3, y + 4, 0, 0, -0.25),
                      (x, y + 4, 0, 0, 0)]
            e = msp.add_lwpolyline(points, format="xyseb", close=i % 3 == 0, dxfattribs=attribs)
        elif kind == 2:
            e = msp.add_blockref("WELL", (x, y), dxfattribs={**attribs, "rotation": 30.0})
            e.add_attrib("NO", f"W{i}", (x, y + 1.2), dxfattribs={"height": 0.5})
            e.add_attrib("TYPE", "T-2", (x, y - 1.2), dxfattribs={"height": 0.5})
        else:
            e = msp.add_text(f"Cable {i} 电缆", dxfattribs={**attribs, "height": 2.5, "rotation": 15.0})
        if i % 2 == 0:
            e.set_xdata(APP, [(1000, f"route {i}"), (1040, i * 0.5), (1070, i % 100),
                              (1010, (x, y, 0.0))])
    doc.saveas(path)


def timed(path, out):
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    read = time.perf_counter() - start
    start = time.perf_counter()
    doc.saveas(out)
    write = time.perf_counter() - start
    print(f"read={read:.3f} write={write:.3f} entities={len(doc.modelspace())}")


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], int(sys.argv[3]))
    else:
        timed(sys.argv[2], sys.argv[3])
