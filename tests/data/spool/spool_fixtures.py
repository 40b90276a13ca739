#!/usr/bin/env python3
"""Builds the hand-made spool fixtures of this folder straight from the file format's tables
(independently of the C++ writer), and dumps any spool file record by record.

    python3 spool_fixtures.py build        # rewrites the hand-made fixtures
    python3 spool_fixtures.py dump FILE    # lists the records of FILE
"""
import struct
import sys

MAGIC = b"Pendrax HPGL Job"


def head(t, item, length):
    return struct.pack("<II", (t << 16) | item, length)


def rec_i32(t, item, *values):
    return head(t, item, 4 * len(values)) + struct.pack("<%di" % len(values), *values)


def rec_f64(t, item, *values):
    return head(t, item, 8 * len(values)) + struct.pack("<%dd" % len(values), *values)


def rec_byte(t, item, value):
    return head(t, item, 1) + bytes([value])


def rec_text(t, item, text):
    data = text.encode("latin-1") if isinstance(text, str) else text
    return head(t, item, len(data)) + data if data else b""


def rec_empty(t, item):
    return head(t, item, 0)


def point(x, y, kind, flag=0):
    return struct.pack("<iiiB3x", x, y, kind, flag)


def rec_points(points):
    data = b"".join(point(*p) for p in points)
    return head(10, 19, len(data)) + data


SCALE = (0.1, 0.0, 0.0, 0.0, 0.1, 0.0, 0.0, 0.0, 1.0)


def header(copies=1, grid=(1, 1), step_item=3, step=(0, 0), matrix=SCALE, seg=100.0,
           positions=None, mode=4, source=(0, 0, 0, 0), feed_after_last=1, tolerance=1000.0,
           furthest=0, level=0, radius=3175, track=0):
    out = MAGIC
    out += rec_i32(0, 0, copies)
    out += rec_i32(0, 1, *grid)
    out += rec_i32(0, step_item, *step)
    out += rec_f64(0, 4, *matrix)
    out += rec_f64(0, 5, seg)
    if positions is not None:
        overlap, values = positions
        out += rec_i32(0, 6, overlap, len(values), *values)
    out += rec_i32(0, 7, mode)
    out += rec_i32(0, 9, *source)
    out += rec_byte(0, 10, feed_after_last)
    out += rec_f64(0, 11, tolerance)
    out += rec_byte(0, 12, furthest)
    out += rec_i32(0, 13, level)
    out += rec_i32(0, 14, radius)
    out += rec_byte(0, 15, track)
    return out


def texts(before_first="IN;PU;PA;", after_last="PU;", before="", after="PU;"):
    out = b""
    for item, text in enumerate((before_first, after_last, before, after)):
        out += rec_text(1, item, text)
    return out + rec_empty(10, 0)


END = rec_empty(255, 255)


def empty_job():
    # Layers without curves write nothing: magic, header, texts, 10/0 and the end record.
    return header() + texts() + END


def closed_three_points():
    # One layer, one closed curve of type 4 with three corners.
    body = rec_i32(10, 18, 0, 10000, 10000, 0)
    body += rec_i32(10, 10, 4)
    body += rec_points([(0, 0, 2), (10000, 0, 2), (0, 10000, 2)])
    return header() + texts() + body + END


def camera_layer():
    # Two top-level squares (the second holds a nested one, which writes nothing), layer end
    # text "PU;": 10/15, one 10/16 per top-level curve, the end text, 10/17.
    body = rec_i32(10, 18, 0, 30000, 50000, 10000)
    body += rec_empty(10, 15)
    body += rec_i32(10, 16, 10000, 20000)
    body += rec_i32(10, 16, 40001, 20000)
    body += rec_text(10, 1, "PU;")
    body += rec_empty(10, 17)
    return header() + texts() + body + END


def every_record():
    matrix = (0.1, 0.0, 0.0, 0.0, 0.1, 0.0, 10.0, 20.0, 1.0)
    out = header(copies=3, grid=(2, 2), step_item=2, step=(5000, 6000), matrix=matrix, seg=50.0,
                 positions=(20000, (0, 800000, 1600000)), mode=1,
                 source=(0, 50000, 60000, 0), feed_after_last=0, tolerance=500.0, furthest=1,
                 level=2, radius=5000, track=1)
    # Escapes are the production program's to undo: the writer passes backslashes on as they
    # are. The LS and ZP pseudo-commands stay for the production program.
    out += texts(before_first="IN;PU;PA;", after_last="PU;V-LS;",
                 before=b"LB\\065\\\\x\\256;", after="PU;V-ZP 100,200;")
    # Layer "Regmarks": a camera layer with two marks, no texts.
    out += rec_i32(10, 18, 1000, 3000, 59000, 1000)
    out += rec_empty(10, 15)
    out += rec_i32(10, 16, 2000, 2000)
    out += rec_i32(10, 16, 58000, 2000)
    out += rec_empty(10, 17)
    # Layer "Cut": first cutting layer; its start text "SP 1;V-MP 2,1.5,-2;" sets MP 2 and
    # moves its points by 1500, -2000.
    out += rec_text(10, 12, "PD;")
    out += rec_text(10, 13, "PU;")
    out += rec_i32(10, 18, 5000, 40000, 45000, 10000)
    out += rec_text(10, 1, "SP 1;")
    out += rec_empty(10, 22)
    out += rec_text(10, 20, 'Layer "Cut" Begin, MP = 2')
    out += rec_i32(10, 11, 4)
    out += rec_points([(6500, 18000, 2), (21500, 38000, 7, 1), (36500, 18000, 2)])
    out += rec_i32(10, 10, 4)
    out += rec_points([(26500, 8000, 2), (46500, 8000, 6), (46500, 28000, 6), (26500, 28000, 2)])
    out += rec_text(10, 1, "SP 0;")
    out += rec_text(10, 21, 'Layer "Cut" End')
    # Layer "Crease": last cutting layer, one open line, no texts, no MP.
    out += rec_i32(10, 18, 0, 45000, 60000, 45000)
    out += rec_empty(10, 23)
    out += rec_i32(10, 11, 0)
    out += rec_points([(0, 45000, 0), (60000, 45000, 0)])
    return out + END


def damaged():
    job = empty_job()
    body_end = len(job) - 8  # where the end record starts
    files = {}
    files["empty.spool"] = b""
    files["wrong-magic.spool"] = b"Pendrax HPGL Jo!" + job[16:]
    files["short-magic.spool"] = MAGIC[:10]
    files["no-end-record.spool"] = job[:body_end]
    files["cut-in-head.spool"] = job[:body_end + 3]
    # Cut inside the matrix of header item 4 (a fixed-size payload).
    matrix_start = 16 + 12 + 16 + 16
    files["cut-in-fixed-payload.spool"] = job[:matrix_start + 8 + 20]
    # A point list whose length runs past the end of the file.
    cut = closed_three_points()
    files["cut-in-points.spool"] = cut[:len(cut) - 8 - 10]
    files["header-item-8.spool"] = header() + rec_i32(0, 8, 1) + texts() + END
    files["control-item-14.spool"] = header() + texts() + rec_i32(10, 14, 1) + END
    files["unknown-type.spool"] = header() + texts() + rec_text(2, 0, "PU;") + END
    files["unknown-end-item.spool"] = header() + texts() + rec_empty(255, 0)
    files["wrong-fixed-length.spool"] = (MAGIC + head(0, 0, 8) + struct.pack("<ii", 1, 1) +
                                         texts() + END)
    files["mark-length-4.spool"] = header() + texts() + head(10, 16, 4) + struct.pack("<i", 7) + END
    files["body-start-with-payload.spool"] = header() + head(10, 0, 4) + b"\0\0\0\0" + END
    files["points-not-multiple.spool"] = (header() + texts() + rec_i32(10, 11, 4) +
                                          head(10, 19, 20) + b"\0" * 20 + END)
    files["positions-length-mismatch.spool"] = (MAGIC + head(0, 6, 20) +
                                                struct.pack("<iiii", 0, 2, 5, 6) + END)
    files["positions-negative-count.spool"] = (MAGIC + head(0, 6, 8) +
                                               struct.pack("<ii", 0, -1) + END)
    files["positions-too-short.spool"] = MAGIC + head(0, 6, 4) + struct.pack("<i", 0) + END
    # Huge counts: the reader must refuse them before it allocates anything.
    files["huge-point-count.spool"] = (header() + texts() + rec_i32(10, 10, 4) +
                                       head(10, 19, 0xFFFFFFF0) + point(0, 0, 2) + END)
    files["huge-position-count.spool"] = (MAGIC + head(0, 6, 0xFFFFFFFC) +
                                          struct.pack("<ii", 0, 0x3FFFFFFD) + END)
    files["huge-text.spool"] = header() + texts() + head(10, 1, 0x80000000) + b"PU;" + END
    # Values that are not numbers: a matrix element and the tolerance.
    nan_matrix = (float("nan"),) + SCALE[1:]
    files["nan-matrix.spool"] = header(matrix=nan_matrix) + texts() + END
    files["infinite-tolerance.spool"] = header(tolerance=float("inf")) + texts() + END
    return files


def build():
    files = {
        "empty-job.spool": empty_job(),
        "closed-three-points.spool": closed_three_points(),
        "camera-layer.spool": camera_layer(),
        "every-record.spool": every_record(),
    }
    files.update(damaged())
    for name, data in files.items():
        with open(name, "wb") as f:
            f.write(data)


def dump(path):
    data = open(path, "rb").read()
    print("magic", data[:16])
    pos = 16
    while pos + 8 <= len(data):
        key, length = struct.unpack_from("<II", data, pos)
        payload = data[pos + 8:pos + 8 + length]
        t, item = key >> 16, key & 0xFFFF
        if (t, item) == (10, 19):
            shown = [struct.unpack_from("<iiiB", payload, k) for k in range(0, len(payload), 16)]
        elif t == 1 or (t == 10 and item in (1, 12, 13, 20, 21)):
            shown = payload
        elif (t, item) in ((0, 4), (0, 5), (0, 11)):
            shown = struct.unpack("<%dd" % (length // 8), payload)
        elif length % 4 == 0:
            shown = struct.unpack("<%di" % (length // 4), payload)
        else:
            shown = payload
        print("%6d %3d/%-3d len %-6d %s" % (pos, t, item, length, shown))
        pos += 8 + length
    if pos != len(data):
        print("trailing or cut bytes:", len(data) - pos)


if __name__ == "__main__":
    if sys.argv[1:] == ["build"]:
        build()
    elif len(sys.argv) == 3 and sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        print(__doc__)
