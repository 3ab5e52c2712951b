#!/usr/bin/python3
"""Writes the bill of quantities the import's end-to-end test reads, and a file that is not one.

usage: dqe.py DOSSIER

dqe-300.xlsx: a cover page, then 300 rows under a header: 5 lots of 3 sub-lots with dotted codes
(1, 1.1, 1.1.1…), a subtotal after each sub-lot, a total after each lot, two items directly
under lot 5, the final totals; one quantity that does not read and one item without unit.
dqe-casse.xlsx: plain text under a workbook's name."""

import sys
from pathlib import Path

import openpyxl
from openpyxl.styles import Font

GRAS = Font(bold=True)


def ligne(ws, valeurs, gras=False):
    ws.append(valeurs)
    if gras:
        for cellule in ws[ws.max_row]:
            cellule.font = GRAS


def classeur_dqe(chemin):
    wb = openpyxl.Workbook()
    garde = wb.active
    garde.title = "Page de garde"
    garde["A1"] = "DOSSIER D'APPEL D'OFFRES"
    garde["A1"].font = GRAS
    garde["A3"] = "Construction d'un centre de santé à Man"
    garde["A5"] = "Cadre du devis quantitatif et estimatif"

    ws = wb.create_sheet("DQE")
    ligne(ws, ["DEVIS QUANTITATIF ET ESTIMATIF"], gras=True)
    ligne(ws, [])
    ligne(ws, ["N°", "Désignation des ouvrages", "U", "Qté", "P.U. HT", "Montant HT"], gras=True)
    for lot in range(1, 6):
        ligne(ws, [str(lot), f"LOT {lot} – Ouvrages du lot {lot}"], gras=True)
        for sous in range(1, 4):
            ligne(ws, [f"{lot}.{sous}", f"Partie {lot}.{sous}"], gras=True)
            for poste in range(1, 18):
                code = f"{lot}.{sous}.{poste}"
                quantite = lot * 10 + sous + poste / 4
                unite = "m3" if poste % 3 == 0 else "m²" if poste % 3 == 1 else "ml"
                if code == "2.3.5":
                    quantite = "env. 3"
                if code == "3.1.2":
                    unite = None
                ligne(ws, [code, f"Ouvrage {code}", unite, quantite, 1000 * poste])
            ligne(ws, [None, f"Sous-total {lot}.{sous}"])
        if lot == 5:
            ligne(ws, ["5.4", "Nettoyage de fin de chantier", "ff", 1, 250000])
            ligne(ws, ["5.5", "Dossier de récolement", "ens", 1, 400000])
        ligne(ws, [None, f"TOTAL LOT {lot}"], gras=True)
    ligne(ws, [None, "TOTAL HT"], gras=True)
    ligne(ws, [None, "TVA 18 %"])
    ligne(ws, [None, "TOTAL TTC"], gras=True)
    wb.save(chemin)


def main():
    dossier = Path(sys.argv[1])
    dossier.mkdir(parents=True, exist_ok=True)
    classeur_dqe(dossier / "dqe-300.xlsx")
    (dossier / "dqe-casse.xlsx").write_text("Ceci n'est pas un classeur.\n", encoding="utf-8")


if __name__ == "__main__":
    main()
