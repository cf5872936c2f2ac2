"""Prints every sheet of a workbook as JSON: {sheet: {"row,col": value}},
numbers as numbers, read by openpyxl or odfpy.

usage: read_network_workbook.py openpyxl|odf FILE
"""
import json
import sys


def read_openpyxl(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    return {ws.title: {"%d,%d" % (c.row - 1, c.column - 1): c.value
                       for row in ws.iter_rows() for c in row if c.value is not None}
            for ws in book.worksheets}


def read_odf(path):
    from odf import opendocument, table, teletype
    doc = opendocument.load(path)
    ns_office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
    sheets = {}
    for t in doc.spreadsheet.getElementsByType(table.Table):
        cells = {}
        for r, row in enumerate(t.getElementsByType(table.TableRow)):
            for c, cell in enumerate(row.getElementsByType(table.TableCell)):
                kind = cell.attributes.get((ns_office, "value-type"))
                if kind == "float":
                    cells["%d,%d" % (r, c)] = float(cell.attributes.get((ns_office, "value")))
                elif kind == "string":
                    cells["%d,%d" % (r, c)] = teletype.extractText(cell)
        sheets[t.getAttribute("name")] = cells
    return sheets


print(json.dumps({"openpyxl": read_openpyxl, "odf": read_odf}[sys.argv[1]](sys.argv[2])))
