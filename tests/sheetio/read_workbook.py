"""Reads a spreadsheet file with an independent reader and prints what it
found as JSON: cell values and number formats, merges, column widths (in
characters), row heights (in points), fonts, fills and the page layout.

usage: read_workbook.py openpyxl|xlrd|odf|csv|gnumeric FILE
"""
import csv
import json
import re
import sys


def rgb(value):
    return value.upper()[-6:] if isinstance(value, str) else None


def unescape(value):
    # openpyxl leaves the _xHHHH_ escapes of control characters as they are.
    if isinstance(value, str):
        return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), value)
    return value


def style(side):
    return side.style if side is not None else None


def read_openpyxl(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    ws = book.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            cells["%d,%d" % (c.row - 1, c.column - 1)] = {
                "v": unescape(c.value), "f": c.number_format,
                "font": [c.font.name, c.font.sz, bool(c.font.b), bool(c.font.i),
                         rgb(c.font.color.rgb) if c.font.color is not None else None],
                "fill": rgb(c.fill.fgColor.rgb) if c.fill.fill_type == "solid" else None,
                "border": [style(c.border.left), style(c.border.right),
                           style(c.border.top), style(c.border.bottom)],
            }
    widths = {}
    for dim in ws.column_dimensions.values():
        if dim.customWidth:
            for col in range(dim.min, dim.max + 1):
                widths[str(col - 1)] = dim.width
    heights = {str(r - 1): d.ht for r, d in ws.row_dimensions.items() if d.ht is not None}
    footer = ws.oddFooter.right.text if ws.oddFooter is not None else None
    title_rows = ws.print_title_rows
    if title_rows is None:
        # Gnumeric writes the title rows as a sheet name without the _xlnm. prefix.
        for name in book.defined_names.definedName:
            if name.name == "Print_Titles" and name.localSheetId == 0:
                title_rows = name.attr_text.split("!")[-1]
    layout = {
        "orientation": ws.page_setup.orientation,
        "fitToPage": bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage),
        # Both default to 1 when the attribute is left out.
        "fitToWidth": 1 if ws.page_setup.fitToWidth is None else int(ws.page_setup.fitToWidth),
        "fitToHeight": 1 if ws.page_setup.fitToHeight is None else int(ws.page_setup.fitToHeight),
        "left": ws.page_margins.left,
        "right": ws.page_margins.right,
        "printArea": ",".join(ws.print_area) if isinstance(ws.print_area, list) else ws.print_area,
        "titleRows": title_rows,
        "footer": footer,
    }
    merges = [[m.min_row - 1, m.min_col - 1, m.max_row - 1, m.max_col - 1] for m in ws.merged_cells.ranges]
    return {"cells": cells, "merges": merges, "widths": widths, "heights": heights, "layout": layout}


def read_xlrd(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sh = book.sheet_by_index(0)
    cells = {}
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            xf = book.xf_list[cell.xf_index]
            fmt = book.format_map[xf.format_key].format_str
            font = book.font_list[xf.font_index]
            colour = book.colour_map.get(font.colour_index)
            fill = None
            if xf.background.fill_pattern == 1:
                fill_colour = book.colour_map.get(xf.background.pattern_colour_index)
                fill = "%02X%02X%02X" % fill_colour if fill_colour else None
            cells["%d,%d" % (r, c)] = {
                "v": cell.value, "f": fmt,
                "font": [font.name, font.height / 20.0, bool(font.bold), bool(font.italic),
                         "%02X%02X%02X" % colour if colour else None],
                "fill": fill,
                "border": [xf.border.left_line_style, xf.border.right_line_style,
                           xf.border.top_line_style, xf.border.bottom_line_style],
            }
    # Horizontal alignment of every cell, blanks included (6 is centred
    # across selection).
    halign = {}
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype != xlrd.XL_CELL_EMPTY:
                halign["%d,%d" % (r, c)] = book.xf_list[cell.xf_index].alignment.hor_align
    widths = {str(c): info.width / 256.0 for c, info in sh.colinfo_map.items()}
    heights = {str(r): info.height / 20.0 for r, info in sh.rowinfo_map.items()}
    merges = [[rlo, clo, rhi - 1, chi - 1] for rlo, rhi, clo, chi in sh.merged_cells]
    names = {}
    for name in book.name_obj_list:
        if name.builtin and name.result is not None and name.result.kind == xlrd.oREF:
            ref = name.result.value[0]
            names[name.name] = list(ref.coords)
    return {"cells": cells, "merges": merges, "widths": widths, "heights": heights, "names": names,
            "biff": book.biff_version, "codepage": book.codepage, "halign": halign}


def read_odf(path):
    from odf import opendocument, table, teletype, text
    doc = opendocument.load(path)
    t = doc.spreadsheet.getElementsByType(table.Table)[0]
    cells, merges = {}, []
    ns_table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
    ns_office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
    r = 0
    for row in t.getElementsByType(table.TableRow):
        c = 0
        for cell in row.childNodes:
            if cell.qname[1] not in ("table-cell", "covered-table-cell"):
                continue
            repeat = int(cell.attributes.get((ns_table, "number-columns-repeated"), 1))
            if cell.qname[1] == "table-cell":
                kind = cell.attributes.get((ns_office, "value-type"))
                cs = int(cell.attributes.get((ns_table, "number-columns-spanned"), 1))
                rs = int(cell.attributes.get((ns_table, "number-rows-spanned"), 1))
                if cs > 1 or rs > 1:
                    merges.append([r, c, r + rs - 1, c + cs - 1])
                if kind == "float":
                    cells["%d,%d" % (r, c)] = {"v": float(cell.attributes[(ns_office, "value")])}
                elif kind == "string":
                    paragraphs = [teletype.extractText(p) for p in cell.getElementsByType(text.P)]
                    cells["%d,%d" % (r, c)] = {"v": "\n".join(paragraphs)}
            c += repeat
        r += 1
    import zipfile
    from xml.etree import ElementTree
    with zipfile.ZipFile(path) as z:
        versions = sorted(set(
            ElementTree.fromstring(z.read(part)).get("{%s}version" % ns_office)
            for part in ("content.xml", "styles.xml", "meta.xml")))
    return {"cells": cells, "merges": merges,
            "printRanges": t.attributes.get((ns_table, "print-ranges")), "versions": versions}


def read_csv(path):
    with open(path, "rb") as f:
        bom = f.read(3) == b"\xef\xbb\xbf"
    # utf-8-sig takes the byte-order mark off, as spreadsheet programs do.
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    cells = {}
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value != "":
                cells["%d,%d" % (r, c)] = {"v": value}
    return {"cells": cells, "fieldCounts": sorted(set(len(row) for row in rows)), "bom": bom}


def read_gnumeric(path):
    """Gnumeric's own file: the rows it repeats at the top of each page, which
    its xlsx export does not carry, and each cell's content with its kind
    ("text", "number", or "formula" for an expression)."""
    import gzip
    import xml.etree.ElementTree as ET
    root = ET.fromstring(gzip.open(path).read())
    ns = {"gnm": "http://www.gnumeric.org/v10.dtd"}
    top = root.find(".//gnm:PrintInformation/gnm:repeat_top", ns)
    kinds = {"60": "text", "40": "number", "30": "number"}
    cells = {}
    for cell in root.iterfind(".//gnm:Cells/gnm:Cell", ns):
        kind = kinds.get(cell.get("ValueType"), "formula" if cell.get("ValueType") is None else "other")
        cells["%s,%s" % (cell.get("Row"), cell.get("Col"))] = {"v": cell.text, "kind": kind}
    return {"repeatTop": top.get("value") if top is not None else None, "cells": cells}


READERS = {"openpyxl": read_openpyxl, "xlrd": read_xlrd, "odf": read_odf, "csv": read_csv, "gnumeric": read_gnumeric}

if __name__ == "__main__":
    json.dump(READERS[sys.argv[1]](sys.argv[2]), sys.stdout, ensure_ascii=False, default=str)
