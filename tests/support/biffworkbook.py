# Writes an Excel 97-2003 workbook record by record, for the tests of the
# .xls reader: cell records that the usual writers never produce (formulas
# with their stored values, MULRK, shared strings split over CONTINUE
# records) and damaged files. The OLE2 container comes from xlwt.
#
# Input (JSON on stdin):
#   path      where to write
#   formats   {"164": "000000", ...}: FORMAT records by id
#   xfs       [format id, ...]: one XF record each, cells refer to them by index
#   cells     [{"r", "c", "t", "v", "xf"}]: t is sst, label, number, rk, mulrk
#             (v: [[xf, value], ...]), bool, error (v: code), formula
#             (v: number, text, true/false or {"error": code})
#   sstPiece  the largest SST or CONTINUE body (8224 unless given)
#   date1904  true for the 1904 date system
#   damage    encrypted | biff5 | sstIndex | shortNumber | infiniteNumber | recordPastEnd | sheetPastEnd
import json
import struct
import sys

from xlwt.CompoundDoc import XlsDoc

job = json.load(sys.stdin)
damage = job.get("damage", "")


def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


def string_parts(text):
    """The option byte and the character bytes: Latin-1 when possible."""
    try:
        return 0, text.encode("latin-1")
    except UnicodeEncodeError:
        return 1, text.encode("utf-16-le")


def unicode_string(text):
    wide, data = string_parts(text)
    return struct.pack("<HB", len(data) // (2 if wide else 1), wide) + data


def shared_string_records(strings, piece):
    """SST then CONTINUE records: character data cut at a record's end goes on
    after a repeated option byte; the last string has a rich-text run and
    phonetic data, which may be cut anywhere."""
    bodies = [struct.pack("<II", len(strings), len(strings))]

    def room():
        return piece - len(bodies[-1])

    for index, text in enumerate(strings):
        wide, data = string_parts(text)
        rich = index == len(strings) - 1
        options = wide | (0x0C if rich else 0)
        header = struct.pack("<HB", len(data) // (2 if wide else 1), options)
        if rich:
            header += struct.pack("<HI", 1, 6)
        if room() < len(header) + (2 if wide else 1):
            bodies.append(b"")
        bodies[-1] += header
        width = 2 if wide else 1
        while data:
            take = (room() // width) * width
            bodies[-1] += data[:take]
            data = data[take:]
            if data:
                bodies.append(bytes([wide]))
        tail = struct.pack("<HH", 0, 1) + b"\x01\x00\x02\x00\x03\x00" if rich else b""
        while tail:
            if room() == 0:
                bodies.append(b"")
            take = room()
            bodies[-1] += tail[:take]
            tail = tail[take:]
    return record(0x00FC, bodies[0]) + b"".join(record(0x003C, body) for body in bodies[1:])


def rk(value):
    if float(value).is_integer():
        return (int(value) << 2) | 2
    return (round(value * 100) << 2) | 3


def formula(cell):
    head = struct.pack("<HHH", cell["r"], cell["c"], cell.get("xf", 0))
    tokens = b"\x1e\x01\x00"  # the constant 1: the reader never evaluates
    tail = struct.pack("<HIH", 0, 0, len(tokens)) + tokens
    value = cell["v"]
    if isinstance(value, bool):
        stored, after = struct.pack("<BBBBHH", 1, 0, int(value), 0, 0, 0xFFFF), b""
    elif isinstance(value, dict):
        stored, after = struct.pack("<BBBBHH", 2, 0, value["error"], 0, 0, 0xFFFF), b""
    elif isinstance(value, str):
        stored = struct.pack("<BBBBHH", 0, 0, 0, 0, 0, 0xFFFF)
        # A shared formula record may stand between the formula and its text.
        after = record(0x04BC, b"\x00" * 10) + record(0x0207, unicode_string(value))
    else:
        stored, after = struct.pack("<d", value), b""
    return record(0x0006, head + stored + tail) + after


def cell_records(cells, strings):
    out = b""
    for cell in cells:
        head = struct.pack("<HHH", cell["r"], cell["c"], cell.get("xf", 0))
        kind, value = cell["t"], cell.get("v")
        if kind == "sst":
            if value not in strings:
                strings.append(value)
            index = 1000 if damage == "sstIndex" else strings.index(value)
            out += record(0x00FD, head + struct.pack("<I", index))
        elif kind == "label":
            out += record(0x0204, head + unicode_string(value))
        elif kind == "number":
            number = float("inf") if damage == "infiniteNumber" else value
            out += record(0x0203, head + struct.pack("<d", number)[: 4 if damage == "shortNumber" else 8])
        elif kind == "rk":
            out += record(0x027E, head + struct.pack("<I", rk(value)))
        elif kind == "mulrk":
            body = struct.pack("<HH", cell["r"], cell["c"])
            body += b"".join(struct.pack("<HI", xf, rk(number)) for xf, number in value)
            out += record(0x00BD, body + struct.pack("<H", cell["c"] + len(value) - 1))
        elif kind == "bool":
            out += record(0x0205, head + struct.pack("<BB", int(value), 0))
        elif kind == "error":
            out += record(0x0205, head + struct.pack("<BB", value, 1))
        elif kind == "formula":
            out += formula(cell)
    return out


def bof(kind):
    version = 0x0500 if damage == "biff5" else 0x0600
    return record(0x0809, struct.pack("<HHHHII", version, kind, 0x0DBB, 0x07CC, 0, 0x06))


def sheet(cells, strings):
    body = bof(0x0010) + cell_records(cells, strings)
    if damage == "recordPastEnd":
        body += struct.pack("<HH", 0x0203, 0xFFFF)
        return body
    return body + record(0x000A, b"")


def globals_records(strings, sheet_offsets):
    out = bof(0x0005)
    if damage == "encrypted":
        out += record(0x002F, struct.pack("<HHH", 0, 1, 1) + b"\x00" * 48)
    out += record(0x0022, struct.pack("<H", 1 if job.get("date1904") else 0))
    for ident, code in job.get("formats", {}).items():
        out += record(0x041E, struct.pack("<H", int(ident)) + unicode_string(code))
    for format_id in job.get("xfs", [0]):
        out += record(0x00E0, struct.pack("<HH", 0, format_id) + b"\x00" * 16)
    for number, offset in enumerate(sheet_offsets):
        name = "Лист%d" % (number + 1)
        out += record(0x0085, struct.pack("<IBBBB", offset, 0, 0, len(name), 1) + name.encode("utf-16-le"))
    if strings:
        out += shared_string_records(strings, job.get("sstPiece", 8224))
    return out + record(0x000A, b"")


strings = []
first = sheet(job["cells"], strings)
second = sheet([{"r": 0, "c": 0, "t": "sst", "v": "второй лист"}], strings)
# The sheets' offsets depend on the globals' length, which the offsets do not change.
length = len(globals_records(strings, [0, 0]))
offsets = [length, length + len(first)]
if damage == "sheetPastEnd":
    offsets[0] = 0x7FFFFFFF
stream = globals_records(strings, offsets) + first + second
XlsDoc().save(job["path"], stream)
