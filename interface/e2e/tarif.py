#!/usr/bin/python3
"""Writes a supplier's price list workbook for the end-to-end test of the price list import.

usage: tarif.py CHEMIN"""

import sys

import openpyxl
from openpyxl.styles import Font

LIGNES = [
    # matched by its code: +15 %
    ("MAT-001", "Ciment CPJ 45 (tonne)", "t", 109250),
    # matched by its code: +25 %, to check
    ("MAT-006", "Sable de lagune lavé", "m³", 15000),
    # matched by its designation only
    ("", "Gravier concassé 5/15 lavé", "m³", 19000),
    # unknown: created
    ("TS-25", "Treillis soudé ST 25 (panneau 6 x 2,4 m)", "panneau", 18500),
    # same price
    ("MAT-002", "Ciment CPJ 32.5 (sac 50 kg)", "u", 4500),
]


def main(chemin):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Tarif 2026"
    ws["A1"] = "Société Ivoirienne de Matériaux — tarif public 2026"
    ws["A1"].font = Font(bold=True)
    ws.append([])
    ws.append(["Réf.", "Désignation des ouvrages", "Unité", "P.U. HT"])
    for cellule in ws[3]:
        cellule.font = Font(bold=True)
    for ligne in LIGNES:
        ws.append(list(ligne))
    ws.append(["", "Prix départ dépôt, hors transport", "", "-"])
    wb.save(chemin)


if __name__ == "__main__":
    main(sys.argv[1])
