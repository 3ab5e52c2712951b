#!/usr/bin/python3
"""Writes the office-document fixtures of the core's tests into a folder.

usage: fixtures.py DOSSIER [--banc]   (--banc: also the 20,000 × 20 workbook and a 50 MB bomb)

Workbooks and documents come from openpyxl and python-docx; parts those libraries do not write
(cached formula results, shared formulas) and hostile archives are written with zipfile."""

import datetime
import sys
import zipfile
import zlib
from pathlib import Path

import docx
import openpyxl
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from openpyxl.styles import Alignment, Font, PatternFill
from openpyxl.utils.datetime import CALENDAR_MAC_1904


def classeur_fusions(chemin):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Fusions"
    ws["A1"] = "Titre fusionné"
    ws["A1"].font = Font(bold=True)
    ws.merge_cells("A1:C2")
    ws["A3"] = "Fond"
    ws["A3"].fill = PatternFill("solid", fgColor="FFD9E2F3")
    ws["B3"] = "Motif"
    ws["B3"].fill = PatternFill("gray125", fgColor="FF000000")
    ws["C3"] = "  Retrait  "
    ws["C3"].alignment = Alignment(indent=2)
    ws["A4"] = 0.1 + 0.2
    ws["B4"] = True
    ws["C4"] = datetime.datetime(2024, 2, 29, 23, 59, 59)
    ws["D4"] = 1e21
    ws["E4"] = -12.5
    ws["A6"] = "après un trou"
    cachee = wb.create_sheet("Cachée")
    cachee.sheet_state = "hidden"
    cachee["A1"] = "x"
    tres = wb.create_sheet("Très cachée")
    tres.sheet_state = "veryHidden"
    tres["A1"] = "y"
    wb.save(chemin)


def classeur_1904(chemin):
    wb = openpyxl.Workbook()
    wb.epoch = CALENDAR_MAC_1904
    ws = wb.active
    ws["A1"] = datetime.date(2000, 1, 1)
    ws["A2"] = datetime.datetime(1904, 1, 2, 12, 0)
    wb.save(chemin)


def classeur_grand(chemin, lignes=25_000):
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Grand")
    for i in range(1, lignes + 1):
        ligne = [f"L{i}", i, i * 1.5]
        if i == 5:
            ligne += [None] * 61 + ["loin"]  # column 65
        ws.append(ligne)
    wb.save(chemin)


def classeur_tableau(chemin, lignes=20_000, colonnes=20):
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Tableau")
    ws.append([f"Colonne {c}" for c in range(colonnes)])
    for i in range(1, lignes):
        ws.append([f"texte {i}-{c}" if c % 2 else i * 1.25 + c for c in range(colonnes)])
    wb.save(chemin)


# A workbook written part by part: cached formula results and shared formulas.
TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>"""
RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
CLASSEUR = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Formules" sheetId="1" r:id="rId1"/></sheets></workbook>"""


def rels_classeur(cible="worksheets/sheet1.xml"):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="{cible}"/>
</Relationships>"""


FEUILLE_FORMULES = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1"><v>2</v></c><c r="B1"><f t="shared" ref="B1:B3" si="0">A1*$C$1+SUM(A$1:A1)+LOG10(A1)+'x y'!B1+COUNT(C:C)&amp;"A1"</f><v>4</v></c><c r="C1"><v>1</v></c><c r="D1" t="e"><v>#N/A</v></c><c r="G1" t="inlineStr"><is><t>haut</t></is></c></row>
<row r="2"><c r="A2"><v>3</v></c><c r="B2"><f t="shared" si="0"/><v>8</v></c><c r="D2" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="G2" t="inlineStr"><is><t>couvert</t></is></c></row>
<row r="3"><c r="A3"><v>4</v></c><c r="B3"><f t="shared" si="0"/><v>13</v></c><c r="D3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="E3"><f>NOW()</f></c><c r="F3" t="inlineStr"><is><r><t>en </t></r><r><t>ligne</t></r></is></c></row>
</sheetData><mergeCells count="1"><mergeCell ref="G1:G2"/></mergeCells></worksheet>"""


def ecrire_parties(chemin, parties):
    with zipfile.ZipFile(chemin, "w", zipfile.ZIP_DEFLATED) as archive:
        for nom, texte in parties.items():
            archive.writestr(nom, texte)


def classeur_formules(chemin):
    ecrire_parties(chemin, {
        "[Content_Types].xml": TYPES,
        "_rels/.rels": RELS,
        "xl/workbook.xml": CLASSEUR,
        "xl/_rels/workbook.xml.rels": rels_classeur(),
        "xl/worksheets/sheet1.xml": FEUILLE_FORMULES,
    })


def classeur_doctype(chemin):
    classeur = CLASSEUR.replace('<?xml version="1.0" encoding="UTF-8"?>',
                                '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaa">]>')
    ecrire_parties(chemin, {"_rels/.rels": RELS, "xl/workbook.xml": classeur,
                            "xl/_rels/workbook.xml.rels": rels_classeur(),
                            "xl/worksheets/sheet1.xml": FEUILLE_FORMULES})


def classeur_evasion(chemin):
    ecrire_parties(chemin, {"_rels/.rels": RELS, "xl/workbook.xml": CLASSEUR,
                            "xl/_rels/workbook.xml.rels": rels_classeur("../../../etc/passwd"),
                            "xl/worksheets/sheet1.xml": FEUILLE_FORMULES})


def archive_nom_evade(chemin):
    ecrire_parties(chemin, {"xl/workbook.xml": CLASSEUR, "../../evade.xml": "<a/>"})


def classeur_profond(chemin):
    profond = "<a>" * 10_000 + "</a>" * 10_000
    ecrire_parties(chemin, {"_rels/.rels": RELS, "xl/workbook.xml": profond})


def archive_entrees(chemin, nombre=10_001):
    with zipfile.ZipFile(chemin, "w", zipfile.ZIP_STORED) as archive:
        archive.writestr("xl/workbook.xml", CLASSEUR)
        for i in range(nombre - 1):
            archive.writestr(f"x/{i}", "")


def archive_zeros(chemin, tailles):
    """Entries of zeros, deflated: tailles gives each entry's unpacked size in MiB."""
    with zipfile.ZipFile(chemin, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("xl/workbook.xml", CLASSEUR)
        for i, taille in enumerate(tailles):
            info = zipfile.ZipInfo(f"xl/zeros{i}.xml")
            info.compress_type = zipfile.ZIP_DEFLATED
            with archive.open(info, "w") as entree:
                bloc = bytes(1 << 20)
                for _ in range(taille):
                    entree.write(bloc)


def bombe(chemin, taille_mo=50):
    """An archive of about taille_mo MB whose entries unpack to about 1 GiB each."""
    compresseur = zlib.compressobj(9, zlib.DEFLATED, -15)
    bloc = bytes(1 << 24)
    paquet = b"".join(compresseur.compress(bloc) for _ in range(64)) + compresseur.flush()
    taille = 64 << 24
    crc = 0
    for _ in range(64):
        crc = zlib.crc32(bloc, crc)
    nombre = max(1, taille_mo * 1_000_000 // len(paquet))
    with zipfile.ZipFile(chemin, "w") as archive:
        archive.writestr("xl/workbook.xml", CLASSEUR)
        for i in range(nombre):
            info = zipfile.ZipInfo(f"xl/bombe{i}.xml")
            info.compress_type = zipfile.ZIP_DEFLATED
            info.file_size, info.compress_size, info.CRC = taille, len(paquet), crc
            # The entry is written already compressed: its header, then the deflate stream.
            archive.fp.seek(archive.start_dir)
            info.header_offset = archive.start_dir
            archive.fp.write(info.FileHeader(False))
            archive.fp.write(paquet)
            archive.start_dir = archive.fp.tell()
            archive.filelist.append(info)
            archive.NameToInfo[info.filename] = info
        archive._didModify = True


def ombrer(cellule, couleur):
    proprietes = cellule._tc.get_or_add_tcPr()
    ombre = OxmlElement("w:shd")
    ombre.set(qn("w:val"), "clear")
    ombre.set(qn("w:fill"), couleur)
    proprietes.append(ombre)


def document_tableaux(chemin):
    d = docx.Document()
    d.add_paragraph("Avant les tableaux")
    t = d.add_table(rows=4, cols=5)
    for i, ligne in enumerate(t.rows):
        for j, cellule in enumerate(ligne.cells):
            if i != 1:
                cellule.text = f"L{i + 1}C{j + 1}"
    # rows of 3, 5 (left empty) and 4 cells, then 5
    for ligne, garder in ((t.rows[0], 3), (t.rows[2], 4)):
        for tc in ligne._tr.tc_lst[garder:]:
            ligne._tr.remove(tc)
    premiere = t.rows[0].cells[0]
    premiere.text = ""
    run = premiere.paragraphs[0].add_run("Gras  &  <plein>")
    run.bold = True
    premiere.add_paragraph("second\tparagraphe")
    ombrer(t.rows[0].cells[1], "FFFFFF")
    ombrer(t.rows[0].cells[2], "D9E2F3")
    d.add_paragraph("Entre")
    t2 = d.add_table(rows=1, cols=2)
    t2.rows[0].cells[0].text = "seul"
    d.save(chemin)


def document_petit(chemin):
    """A document small enough to seed the fuzzers: one table of two rows."""
    corps = ('<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
             '<w:body><w:tbl><w:tr><w:tc><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>N°</w:t></w:r></w:p></w:tc>'
             '<w:tc><w:tcPr><w:shd w:fill="D9E2F3"/></w:tcPr><w:p><w:r><w:t>Désignation</w:t><w:tab/>'
             '<w:t>&amp; co</w:t></w:r></w:p></w:tc></w:tr><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>'
             '</w:body></w:document>')
    ecrire_parties(chemin, {"word/document.xml": corps})


def document_sans_corps(chemin):
    ecrire_parties(chemin, {"word/styles.xml": "<a/>", "[Content_Types].xml": TYPES})


def main():
    dossier = Path(sys.argv[1])
    dossier.mkdir(parents=True, exist_ok=True)
    classeur_fusions(dossier / "fusions.xlsx")
    classeur_1904(dossier / "dates1904.xlsx")
    classeur_grand(dossier / "grand.xlsx")
    classeur_formules(dossier / "formules.xlsx")
    classeur_doctype(dossier / "doctype.xlsx")
    classeur_evasion(dossier / "evasion.xlsx")
    archive_nom_evade(dossier / "nom_evade.xlsx")
    classeur_profond(dossier / "profond.xlsx")
    archive_entrees(dossier / "entrees.xlsx")
    archive_zeros(dossier / "taux.xlsx", [2])
    archive_zeros(dossier / "trop_grande.xlsx", [1] * 257)
    document_tableaux(dossier / "tableaux.docx")
    document_sans_corps(dossier / "sans_corps.docx")
    document_petit(dossier / "petit.docx")
    (dossier / "texte.xlsx").write_text("ceci n'est pas un classeur\n")
    if "--banc" in sys.argv[2:]:
        classeur_tableau(dossier / "tableau.xlsx")
        bombe(dossier / "bombe.xlsx")


if __name__ == "__main__":
    main()
