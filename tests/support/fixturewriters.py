# Writes the import tests' fixtures with libraries independent of the
# program (tests/tst_import_fixtures.cpp): the job as JSON on stdin.
#   fixturewriters.py workbook     {format: xls | xlsx, path, rows}: xlwt or openpyxl,
#                                  the rows on a first sheet, a second sheet after it
#   fixturewriters.py zip          {path, members {name: text}}
#   fixturewriters.py member-size  {path, member, size}: the member's entry claims
#                                  that uncompressed size, its bytes unchanged
import datetime
import json
import struct
import sys
import zipfile


def cell_value(cell):
    if isinstance(cell, dict):
        if "date" in cell:
            return datetime.datetime.strptime(cell["date"], "%d.%m.%Y")
        return cell["value"]
    return cell


def format_code(cell):
    return cell.get("format", "DD.MM.YYYY")


def write_workbook(job):
    rows = job["rows"]
    if job["format"] == "xls":
        import xlwt
        book = xlwt.Workbook(encoding="utf-8")
        sheet = book.add_sheet("Сотрудники")
        for r, row in enumerate(rows):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                if isinstance(cell, dict):
                    sheet.write(r, c, cell_value(cell), xlwt.easyxf(num_format_str=format_code(cell)))
                else:
                    sheet.write(r, c, cell)
        book.add_sheet("Второй").write(0, 0, "второй лист")
        book.save(job["path"])
    else:
        import openpyxl
        book = openpyxl.Workbook()
        sheet = book.active
        sheet.title = "Сотрудники"
        for r, row in enumerate(rows, 1):
            for c, cell in enumerate(row, 1):
                if cell is None:
                    continue
                target = sheet.cell(row=r, column=c, value=cell_value(cell))
                if isinstance(cell, dict):
                    target.number_format = format_code(cell)
        book.create_sheet("Второй")["A1"] = "второй лист"
        book.save(job["path"])


def write_zip(job):
    with zipfile.ZipFile(job["path"], "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in job["members"].items():
            package.writestr(name, text)


def claim_member_size(job):
    with zipfile.ZipFile(job["path"]) as package:
        local_header = package.getinfo(job["member"]).header_offset
    data = bytearray(open(job["path"], "rb").read())
    struct.pack_into("<I", data, local_header + 22, job["size"])
    name = job["member"].encode()
    end_of_directory = data.rfind(b"PK\x05\x06")
    entry = struct.unpack_from("<I", data, end_of_directory + 16)[0]
    while data[entry:entry + 4] == b"PK\x01\x02":
        name_length, extra_length, comment_length = struct.unpack_from("<HHH", data, entry + 28)
        if data[entry + 46:entry + 46 + name_length] == name:
            struct.pack_into("<I", data, entry + 24, job["size"])
        entry += 46 + name_length + extra_length + comment_length
    open(job["path"], "wb").write(data)


writers = {"workbook": write_workbook, "zip": write_zip, "member-size": claim_member_size}
writers[sys.argv[1]](json.load(sys.stdin))
