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


def excel_xlsx():
    """A workbook as Excel writes it: shared strings (one in rich-text runs), a built-in
    date format, a boolean, a gap between cells and the sheet part named by its
    relationship."""
    import zipfile
    main = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
    parts = {
        "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "xl/workbook.xml": f'<workbook {main} {rel}><sheets><sheet name="Hoja 1" sheetId="1" r:id="rId7"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/datos.xml"/></Relationships>',
        "xl/sharedStrings.xml": f'<sst {main} count="4" uniqueCount="4"><si><t>Codigo</t></si><si><t>Apellidos</t></si>'
        '<si><r><t>Pé</t></r><r><rPr><b/></rPr><t>rez</t></r><rPh><t>x</t></rPh></si><si><t>Activo</t></si></sst>',
        "xl/styles.xml": f'<styleSheet {main}><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>',
        "xl/worksheets/datos.xml": f'<worksheet {main}><sheetData>'
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="D1" t="s"><v>3</v></c><c r="E1" t="str"><v>Alta</v></c></row>'
        '<row r="3"><c r="A3"><v>12</v></c><c r="B3" t="s"><v>2</v></c><c r="D3" t="b"><v>1</v></c><c r="E3" s="1"><v>36924.5</v></c></row>'
        '</sheetData></worksheet>',
    }
    with zipfile.ZipFile("excel.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(name, text)


xls()
xlsx()
excel_xlsx()
ods()
