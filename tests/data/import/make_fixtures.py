#!/usr/bin/python3
"""Writes the spreadsheet fixtures of the import tests (run from this folder).

Each workbook holds a sheet "Alumnos" (a date cell, a text date, number cells, a
code typed as text, an empty row) and a second sheet "Notas"."""
import datetime

ROWS = [
    # Codigo, NOMBRE, Apellidos, FechaNacimiento, CP, IBAN
    (1, "Ana", "Pérez Gil", datetime.date(2001, 2, 3), 28001, "ES9121000418450200051332"),
    (2, "Luis", "Sanz", "05/06/2010", 8001, None),
    ("3", "Eva", "Ruiz", None, None, "   "),
]
HEADER = ["Codigo", "NOMBRE", "Apellidos", "FechaNacimiento", "CP", "IBAN"]


def xls():
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Alumnos")
    date_style = xlwt.easyxf(num_format_str="dd/mm/yyyy")
    for c, name in enumerate(HEADER):
        sheet.write(0, c, name)
    for r, row in enumerate(ROWS, start=1):
        for c, value in enumerate(row):
            if isinstance(value, datetime.date):
                sheet.write(r, c, value, date_style)
            elif value is not None:
                sheet.write(r, c, value)
    book.add_sheet("Notas").write(0, 0, "Nota")
    book.save("alumnos.xls")


def xlsx():
    import openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Alumnos"
    sheet.append(HEADER)
    for row in ROWS:
        sheet.append(list(row))
    sheet.cell(row=2, column=4).number_format = "dd/mm/yyyy"
    book.create_sheet("Notas").append(["Nota"])
    book.save("alumnos.xlsx")


def ods():
    from odf.opendocument import OpenDocumentSpreadsheet
    from odf.table import Table, TableRow, TableCell
    from odf.text import P

    doc = OpenDocumentSpreadsheet()

    def cell(value):
        if value is None:
            return TableCell()
        if isinstance(value, datetime.date):
            c = TableCell(valuetype="date", datevalue=value.isoformat())
        elif isinstance(value, (int, float)):
            c = TableCell(valuetype="float", value=value)
        else:
            c = TableCell(valuetype="string")
        c.addElement(P(text=str(value)))
        return c

    table = Table(name="Alumnos")
    header = TableRow()
    for name in HEADER:
        header.addElement(cell(name))
    table.addElement(header)
    for row in ROWS:
        tr = TableRow()
        for value in row:
            tr.addElement(cell(value))
        tr.addElement(TableCell(numbercolumnsrepeated=1000))
        table.addElement(tr)
    table.addElement(TableRow(numberrowsrepeated=3))  # empty rows between
    repeated = TableRow(numberrowsrepeated=2)  # two students alike
    for value in (None, "Mar", "Gil"):
        repeated.addElement(cell(value))
    repeated.addElement(TableCell(numbercolumnsrepeated=2))
    last = TableCell(valuetype="string", numbercolumnsrepeated=1)
    last.addElement(P(text="ES00"))
    repeated.addElement(last)
    table.addElement(repeated)
    table.addElement(TableRow(numberrowsrepeated=1048000))
    doc.spreadsheet.addElement(table)
    notes = Table(name="Notas")
    tr = TableRow()
    tr.addElement(cell("Nota"))
    notes.addElement(tr)
    doc.spreadsheet.addElement(notes)
    doc.save("alumnos.ods")


xls()
xlsx()
ods()
