#!/usr/bin/python3
"""Compares the core's cell texts with openpyxl's reading of the same workbooks.

usage: differentiel.py KORVANE_CLI FICHIER_OU_DOSSIER...

For every workbook, every worksheet's state and every cell of the read area (20,000 rows,
60 columns): openpyxl's value (cached result for a formula) through the cell-text rules, and
its formula text (shared formulas translated by openpyxl), against `korvane-cli lire lireXlsx`.
Prints each difference; the status is 1 when there is one."""

import datetime
import decimal
import json
import subprocess
import sys
import warnings
from pathlib import Path

import openpyxl
from openpyxl.cell.cell import MergedCell
from openpyxl.utils.datetime import CALENDAR_MAC_1904

LIGNES_MAX = 20_000
COLONNES_MAX = 60


def nombre_en_texte(valeur):
    """15 significant digits, the 16th rounding half away from zero; plain decimal text."""
    if valeur != valeur or valeur in (float("inf"), float("-inf")):
        return ""
    exact = decimal.Decimal(valeur)
    if exact == 0:
        return "0"
    arrondi = exact.quantize(decimal.Decimal(1).scaleb(exact.adjusted() - 14),
                             rounding=decimal.ROUND_HALF_UP)
    texte = format(arrondi.normalize(), "f")
    return "0" if texte == "-0" else texte


def texte_cellule(valeur, epoque):
    if valeur is None:
        return ""
    if isinstance(valeur, bool):
        return "1" if valeur else "0"
    if isinstance(valeur, (int, float)):
        return nombre_en_texte(float(valeur)) if isinstance(valeur, float) else str(valeur)
    if isinstance(valeur, datetime.datetime):
        return valeur.date().isoformat()
    if isinstance(valeur, datetime.date):
        return valeur.isoformat()
    if isinstance(valeur, datetime.time):
        return epoque.date().isoformat()  # a time of day is day zero of the system
    if isinstance(valeur, datetime.timedelta):
        return (epoque + valeur).date().isoformat()
    return str(valeur)


def attendu(chemin):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        valeurs = openpyxl.load_workbook(chemin, data_only=True)
        formules = openpyxl.load_workbook(chemin, data_only=False)
    epoque = datetime.datetime(1904, 1, 1) if valeurs.epoch == CALENDAR_MAC_1904 else datetime.datetime(1899, 12, 30)
    feuilles = []
    for feuille_v, feuille_f in zip(valeurs.worksheets, formules.worksheets):
        cellules = {}
        lignes = min(feuille_v.max_row, LIGNES_MAX)
        colonnes = min(feuille_v.max_column, COLONNES_MAX)
        for ligne_v, ligne_f in zip(
                feuille_v.iter_rows(min_row=1, max_row=lignes, max_col=colonnes),
                feuille_f.iter_rows(min_row=1, max_row=lignes, max_col=colonnes)):
            for cellule_v, cellule_f in zip(ligne_v, ligne_f):
                if isinstance(cellule_v, MergedCell):
                    continue
                formule = None
                if cellule_f.data_type == "f" and isinstance(cellule_f.value, str):
                    formule = cellule_f.value[1:]
                texte = texte_cellule(cellule_v.value, epoque).strip()
                if texte or formule is not None:
                    cellules[(cellule_v.row, cellule_v.column - 1)] = (texte, formule)
        feuilles.append((feuille_v.title, feuille_v.sheet_state != "visible", cellules))
    return feuilles


def obtenu(cli, chemin):
    sortie = subprocess.run([cli, "lire", "lireXlsx"], stdin=open(chemin, "rb"),
                            capture_output=True, check=False)
    if sortie.returncode != 0:
        raise RuntimeError(sortie.stderr.decode()[:300])
    feuilles = []
    for feuille in json.loads(sortie.stdout)["feuilles"]:
        cellules = {}
        for ligne in feuille["lignes"]:
            for colonne, cellule in enumerate(ligne["cellules"]):
                if cellule is not None:
                    cellules[(ligne["n"], colonne)] = (cellule["v"], cellule.get("f"))
        feuilles.append((feuille["nom"], feuille["masquee"], cellules))
    return feuilles


def comparer(cli, chemin):
    """The differences for one workbook; None when openpyxl itself cannot read it."""
    ecarts = []
    try:
        a = attendu(chemin)
    except Exception as erreur:  # noqa: BLE001 — the reference cannot read this file
        print(f"{chemin}: ignoré, openpyxl ne le lit pas ({erreur})")
        return None
    try:
        o = obtenu(cli, chemin)
    except RuntimeError as erreur:
        return [f"{chemin}: {erreur}"]
    if [(n, m) for n, m, _ in a] != [(n, m) for n, m, _ in o]:
        ecarts.append(f"{chemin}: feuilles {[(n, m) for n, m, _ in a]} != {[(n, m) for n, m, _ in o]}")
    for (nom, _, cellules_a), (_, _, cellules_o) in zip(a, o):
        for cle in sorted(set(cellules_a) | set(cellules_o)):
            if cellules_a.get(cle) != cellules_o.get(cle):
                ecarts.append(f"{chemin} [{nom}] ligne {cle[0]} colonne {cle[1]}: "
                              f"openpyxl {cellules_a.get(cle)} noyau {cellules_o.get(cle)}")
    return ecarts


def main():
    cli = sys.argv[1]
    classeurs = []
    for argument in sys.argv[2:]:
        chemin = Path(argument)
        classeurs += sorted(chemin.glob("*.xlsx")) if chemin.is_dir() else [chemin]
    ecarts = []
    compares = 0
    for classeur in classeurs:
        trouves = comparer(cli, classeur)
        if trouves is not None:
            compares += 1
            ecarts += trouves
    for ecart in ecarts:
        print(ecart)
    print(f"{compares} classeurs comparés, {len(ecarts)} écarts")
    return 1 if ecarts or compares == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
