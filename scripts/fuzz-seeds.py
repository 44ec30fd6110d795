#!/usr/bin/python3
"""Writes small valid inputs for each fuzzer into CORPUS/<fuzzer>/, made by
independent writers (xlwt, openpyxl) or by hand after the file layouts."""

import datetime
import io
import os
import struct
import sys
import zipfile

import openpyxl
import xlwt

ROWS = [
    ["Иванов Иван Иванович", "Слесарь", "Цех №1", datetime.date(2024, 3, 1), 12.5],
    ["Петрова Анна", "Мастер; смены", "Участок \"Б\"", datetime.date(1999, 12, 31), 7],
    ["Smith John", "", "=A1", datetime.time(8, 30), -0.25],
]


def save(corpus, fuzzer, name, data):
    folder = os.path.join(corpus, fuzzer)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def xls_seed():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Лист1")
    date_style = xlwt.easyxf(num_format_str="DD.MM.YYYY")
    time_style = xlwt.easyxf(num_format_str="hh:mm:ss")
    for r, row in enumerate(ROWS):
        for c, value in enumerate(row):
            style = date_style if isinstance(value, datetime.date) else \
                time_style if isinstance(value, datetime.time) else xlwt.Style.default_style
            sheet.write(r, c, value, style)
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


def xlsx_seed(date1904=False):
    book = openpyxl.Workbook()
    book.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904 if date1904 else book.epoch
    sheet = book.active
    sheet.title = "Лист1"
    for row in ROWS:
        sheet.append(row)
    sheet["F1"] = "=SUM(E1:E3)"
    sheet["B4"] = True
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


def stored(package):
    """The same package with its members uncompressed, so that mutations
    reach the XML itself, and without the parts the reader never opens."""
    source = zipfile.ZipFile(io.BytesIO(package))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as target:
        for info in source.infolist():
            if info.filename.startswith(("docProps/", "xl/theme/")):
                continue
            target.writestr(info.filename, source.read(info.filename))
    return out.getvalue()


def shared_strings_package():
    """A package by hand with what openpyxl does not write: shared strings
    with rich and phonetic runs, own number formats, cells without r."""
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "_rels/.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                       f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="/xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": f'<workbook {ns} xmlns:r="{rel}"><workbookPr date1904="true"/>'
                           '<sheets><sheet name="A" sheetId="1" r:id="rId7"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId7" Type="{rel}/worksheet" Target="worksheets/../worksheets/s.xml"/>'
            f'<Relationship Id="rId2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/>'
            f'<Relationship Id="rId3" Type="{rel}/styles" Target="styles.xml"/></Relationships>',
        "xl/sharedStrings.xml": f'<sst {ns}><si><t>Иванов</t></si><si><r><t>Пет</t></r><r><t>ров</t></r>'
                                '<rPh><t>x</t></rPh></si><si><t xml:space="preserve"> Цех </t></si></sst>',
        "xl/styles.xml": f'<styleSheet {ns}><numFmts><numFmt numFmtId="164" formatCode="[$-419]d\\ mmmm yyyy"/>'
                         '<numFmt numFmtId="165" formatCode="[h]:mm;@"/><numFmt numFmtId="166" formatCode="&quot;d&quot;0.0_);[Red]0"/>'
                         '</numFmts><cellStyleXfs><xf numFmtId="14"/></cellStyleXfs><cellXfs><xf numFmtId="0"/>'
                         '<xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="21"/></cellXfs></styleSheet>',
        "xl/worksheets/s.xml": f'<worksheet {ns}><sheetData><row r="1"><c t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
                               '<c s="1"><v>45000.75</v></c><c s="2"><v>1.5</v></c><c s="3"><v>1E+3</v></c>'
                               '<c r="Z1"><v>9</v></c></row><row><c t="s"><v>2</v></c><c t="d"><v>2024-02-29T10:00:00</v></c>'
                               '<c t="e"><v>#DIV/0!</v></c><c s="4"><v>0.999999</v></c></row></sheetData></worksheet>',
    }
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as target:
        for name, text in parts.items():
            target.writestr(name, text.encode("utf-8"))
    return out.getvalue()


def commission_record(person_id, name, position):
    def text(value):
        data = value.encode("utf-8")[:200]
        return bytes([len(data)]) + data.ljust(200, b"\0")
    return struct.pack("<i", person_id) + text(name) + text(position) + b"\0\0"


INI = """\ufeff[DataBase]
DataBasePath=/home/user/orven/database/orven.db
[CurrentOrganization]
ID=3
ShortTitle=ООО "Ромашка"
FullTitle=Общество с ограниченной ответственностью\\n"Ромашка"
DirectorPosition=Генеральный директор
DirectorName=Сидоров С.С.
ResponsPosition=Инженер по охране труда
ResponsName=Кузнецова К.К.
[PageOrganization]
SpliteOrgPosition=250
TblTaskCol3Width=120
[PageStructura]
SplitStructuraPosition=300
TblPersonCol1Width=-1
[PageInstructions]
SplitInstructionsPosition=500
[PageProtocols]
TblProtocolsCol7Width=2147483648
[PageControl]
TblControlCol0Width=80
[Service]
RefreshAuto=0
"""


def main():
    corpus = sys.argv[1]
    save(corpus, "fuzz_xls", "staff.xls", xls_seed())
    package = xlsx_seed()
    save(corpus, "fuzz_xlsx", "staff.xlsx", package)
    save(corpus, "fuzz_xlsx", "staff-stored.xlsx", stored(package))
    save(corpus, "fuzz_xlsx", "staff-1904-stored.xlsx", stored(xlsx_seed(date1904=True)))
    save(corpus, "fuzz_xlsx", "shared-strings-stored.xlsx", shared_strings_package())
    csv = "Иванов Иван Иванович;Слесарь;Цех №1;01.03.2024;\r\nПетрова Анна;Мастер;;\r\nSmith;x\n"
    save(corpus, "fuzz_csv", "staff.csv", csv.encode("cp1251"))
    save(corpus, "fuzz_commission", "commission.dat",
         commission_record(1, "Сидоров Сергей Сергеевич", "Главный инженер, председатель")
         + commission_record(-7, "Кузнецова К.К.", "Инженер по охране труда"))
    save(corpus, "fuzz_commission", "partial.dat", commission_record(2, "Ё" * 120, "x")[:300])
    save(corpus, "fuzz_ini", "orven.ini", INI.encode("utf-8"))
    save(corpus, "fuzz_ini", "orven-crlf.ini", INI.replace("\n", "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
