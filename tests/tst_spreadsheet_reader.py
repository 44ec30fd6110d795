#!/usr/bin/python3
"""Reads a spreadsheet file written by the program with an independent
library and prints what it sees as JSON, the same shape for every format:

  name, rows, cols (extent of cells holding a value), default_height (pt),
  cells {"A1": {text | number | date, font, size, bold, h, v, wrap, borders, fill, format}},
  merges ["B6:C6"], widths {"A": characters}, heights {"12": pt}
  (heights only for rows whose height differs from the default; a date cell
  has its day as yyyy-mm-dd and the format it is shown in, as dd.mm.yyyy)

and for CSV: raw (the whole text) and rows (fields split by the csv module).
Usage: tst_spreadsheet_reader.py xls|xlsx|ods|csv FILE
"""
import csv
import datetime
import io
import json
import re
import sys


def column_letter(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def cell_name(row, col):
    return column_letter(col) + str(row + 1)


class Result:
    def __init__(self, name):
        self.data = {"name": name, "rows": 0, "cols": 0, "default_height": None,
                     "cells": {}, "merges": [], "widths": {}, "heights": {}}

    def cell(self, row, col, value, look):
        entry = dict(look)
        if isinstance(value, datetime.date):
            entry["date"] = value.strftime("%Y-%m-%d")
        elif isinstance(value, float):
            entry["number"] = value
        elif value:
            entry["text"] = value
        if value not in (None, ""):
            self.data["rows"] = max(self.data["rows"], row + 1)
            self.data["cols"] = max(self.data["cols"], col + 1)
        self.data["cells"][cell_name(row, col)] = entry

    def merge(self, row, col, last_row, last_col):
        self.data["merges"].append(cell_name(row, col) + ":" + cell_name(last_row, last_col))


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    result = Result(sheet.name)
    result.data["default_height"] = sheet.default_row_height / 20
    horizontal = {0: "general", 1: "left", 2: "center", 3: "right"}
    vertical = {0: "top", 1: "center", 2: "bottom"}
    for row in range(sheet.nrows):
        for col in range(sheet.ncols):
            cell = sheet.cell(row, col)
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            border = xf.border
            sides = ""
            for letter, style in (("L", border.left_line_style), ("T", border.top_line_style),
                                  ("R", border.right_line_style), ("B", border.bottom_line_style)):
                sides += letter if style else ""
            fill = ""
            if xf.background.fill_pattern == 1:
                rgb = book.colour_map.get(xf.background.pattern_colour_index)
                fill = "%02X%02X%02X" % rgb if rgb else "?"
            value = cell.value if cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER) else None
            if cell.ctype == xlrd.XL_CELL_NUMBER:
                value = float(value)
            elif cell.ctype == xlrd.XL_CELL_DATE:
                value = xlrd.xldate.xldate_as_datetime(cell.value, book.datemode).date()
            result.cell(row, col, value, {
                "font": font.name, "size": font.height / 20, "bold": font.weight >= 700,
                "h": horizontal.get(xf.alignment.hor_align, "?"),
                "v": vertical.get(xf.alignment.vert_align, "?"),
                "wrap": bool(xf.alignment.text_wrapped), "borders": sides, "fill": fill,
                "format": book.format_map[xf.format_key].format_str})
    for row, last_row, col, last_col in sheet.merged_cells:
        result.merge(row, col, last_row - 1, last_col - 1)
    for col, info in sheet.colinfo_map.items():
        result.data["widths"][column_letter(col)] = info.width / 256
    for row, info in sheet.rowinfo_map.items():
        if info.height_mismatch and info.height != sheet.default_row_height:
            result.data["heights"][str(row + 1)] = info.height / 20
    return result.data


def read_xlsx(path):
    import openpyxl
    from openpyxl.cell.cell import MergedCell
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    result = Result(sheet.title)
    result.data["default_height"] = sheet.sheet_format.defaultRowHeight
    for row in sheet.iter_rows():
        for cell in row:
            if isinstance(cell, MergedCell):
                continue
            sides = ""
            for letter, side in (("L", cell.border.left), ("T", cell.border.top),
                                 ("R", cell.border.right), ("B", cell.border.bottom)):
                sides += letter if side is not None and side.style else ""
            fill = cell.fill.fgColor.rgb[-6:] if cell.fill.fill_type == "solid" else ""
            value = cell.value
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                value = float(value)
            elif isinstance(value, datetime.datetime):
                value = value.date()
            result.cell(cell.row - 1, cell.column - 1, value, {
                "font": cell.font.name, "size": float(cell.font.sz), "bold": bool(cell.font.b),
                "h": cell.alignment.horizontal or "general", "v": cell.alignment.vertical or "bottom",
                "wrap": bool(cell.alignment.wrap_text), "borders": sides, "fill": fill,
                "format": cell.number_format})
    for merged in sheet.merged_cells.ranges:
        result.data["merges"].append(str(merged))
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.customWidth:
            # Excel's measure: characters of 7 pixels plus 5 pixels of padding.
            result.data["widths"][letter] = (dimension.width * 7 - 5) / 7
    for row, dimension in sheet.row_dimensions.items():
        if dimension.customHeight and dimension.height != sheet.sheet_format.defaultRowHeight:
            result.data["heights"][str(row)] = dimension.height
    return result.data


def read_ods(path):
    from odf import teletype
    from odf.namespaces import FONS, NUMBERNS, STYLENS, TABLENS, OFFICENS
    from odf.opendocument import load

    document = load(path)

    def attribute(element, namespace, name, default=None):
        return element.attributes.get((namespace, name), default)

    def properties(style_element):
        found = {}
        for child in style_element.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                for (namespace, name), value in child.attributes.items():
                    found[name] = value
        return found

    def length_in_points(text):
        number, unit = re.match(r"([0-9.]+)([a-z]+)", text).groups()
        return float(number) * {"pt": 1, "in": 72, "cm": 72 / 2.54, "mm": 72 / 25.4}[unit]

    defaults = {}
    for element in document.styles.childNodes:
        if element.qname == (STYLENS, "default-style"):
            defaults[attribute(element, STYLENS, "family")] = properties(element)
    def date_pattern(date_style):
        codes = {"day": ("d", "dd"), "month": ("m", "mm"), "year": ("yy", "yyyy")}
        pattern = ""
        for part in date_style.childNodes:
            if part.nodeType != part.ELEMENT_NODE:
                continue
            namespace, name = part.qname
            if name == "text":
                pattern += teletype.extractText(part)
            elif name in codes:
                pattern += codes[name][attribute(part, NUMBERNS, "style", "short") == "long"]
        return pattern

    styles = {}
    data_styles = {}
    patterns = {}
    for element in document.automaticstyles.childNodes:
        if element.qname == (STYLENS, "style"):
            styles[attribute(element, STYLENS, "name")] = properties(element)
            data_styles[attribute(element, STYLENS, "name")] = attribute(element, STYLENS, "data-style-name")
        elif element.qname == (NUMBERNS, "date-style"):
            patterns[attribute(element, STYLENS, "name")] = date_pattern(element)

    default_height = length_in_points(defaults["table-row"]["row-height"])
    cell_defaults = defaults.get("table-cell", {})
    sheet = document.spreadsheet.childNodes[0]
    result = Result(attribute(sheet, TABLENS, "name"))
    result.data["default_height"] = default_height
    horizontal = {None: "general", "start": "left", "left": "left", "center": "center",
                  "end": "right", "right": "right"}
    vertical = {None: "bottom", "bottom": "bottom", "middle": "center", "top": "top"}

    col = 0
    row = 0
    for element in sheet.childNodes:
        if element.qname == (TABLENS, "table-column"):
            repeated = int(attribute(element, TABLENS, "number-columns-repeated", "1"))
            width = styles.get(attribute(element, TABLENS, "style-name"), {}).get("column-width")
            for _ in range(repeated):
                if width:
                    inches = length_in_points(width) / 72
                    result.data["widths"][column_letter(col)] = (inches * 96 - 5) / 7
                col += 1
        elif element.qname == (TABLENS, "table-row"):
            height = styles.get(attribute(element, TABLENS, "style-name"), {}).get("row-height")
            if height and abs(length_in_points(height) - default_height) > 0.01:
                result.data["heights"][str(row + 1)] = length_in_points(height)
            col = 0
            for cell in element.childNodes:
                repeated = int(attribute(cell, TABLENS, "number-columns-repeated", "1"))
                if cell.qname == (TABLENS, "table-cell"):
                    look = dict(cell_defaults)
                    look.update(styles.get(attribute(cell, TABLENS, "style-name"), {}))
                    value_type = attribute(cell, OFFICENS, "value-type")
                    if value_type == "float":
                        value = float(attribute(cell, OFFICENS, "value"))
                    elif value_type == "date":
                        value = datetime.date.fromisoformat(attribute(cell, OFFICENS, "date-value")[:10])
                    else:
                        value = "\n".join(teletype.extractText(p) for p in cell.childNodes)
                    sides = ""
                    for letter, side in (("L", "border-left"), ("T", "border-top"),
                                         ("R", "border-right"), ("B", "border-bottom")):
                        line = look.get(side, look.get("border", "none"))
                        sides += letter if line != "none" else ""
                    fill = look.get("background-color", "transparent")
                    for _ in range(repeated):
                        result.cell(row, col, value, {
                            "font": look.get("font-name"), "size": length_in_points(look.get("font-size", "0pt")),
                            "bold": look.get("font-weight") == "bold",
                            "h": horizontal.get(look.get("text-align"), "?"),
                            "v": vertical.get(look.get("vertical-align"), "?"),
                            "wrap": look.get("wrap-option") == "wrap", "borders": sides,
                            "fill": fill[1:].upper() if fill.startswith("#") else "",
                            "format": patterns.get(data_styles.get(attribute(cell, TABLENS, "style-name")),
                                                   "General")})
                        spanned = int(attribute(cell, TABLENS, "number-columns-spanned", "1"))
                        if spanned > 1:
                            result.merge(row, col, row, col + spanned - 1)
                        col += 1
                else:
                    col += repeated
            row += int(attribute(element, TABLENS, "number-rows-repeated", "1"))
    return result.data


def read_csv(path):
    with open(path, "rb") as file:
        raw = file.read().decode("utf-8")
    rows = list(csv.reader(io.StringIO(raw, newline=""), delimiter=";"))
    return {"raw": raw, "rows": rows}


READERS = {"xls": read_xls, "xlsx": read_xlsx, "ods": read_ods, "csv": read_csv}

if __name__ == "__main__":
    json.dump(READERS[sys.argv[1]](sys.argv[2]), sys.stdout)
