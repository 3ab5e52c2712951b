#!/usr/bin/env python3
"""Differential test of the core's decimals against Python's decimal module (40 digits,
ROUND_HALF_UP, the core's exponent range). Generates random operands and small formulas, has
the native evaluator given as argument compute them, and reports every disagreement.

usage: valeurs_differentiel.py EVALUATEUR [NOMBRE_DE_CAS] [GRAINE]"""

import decimal
import random
import subprocess
import sys
from decimal import Decimal

CONTEXTE = decimal.Context(
    prec=40,
    rounding=decimal.ROUND_HALF_UP,
    Emax=999,
    Emin=-999,
    traps=[decimal.Overflow, decimal.DivisionByZero, decimal.InvalidOperation],
)
OPERATEURS = "+-*/"


def canonique(valeur):
    """Plain notation, no trailing zeros or point, 0 for zero."""
    if valeur.is_zero():
        return "0"
    texte = format(valeur, "f")
    if "." in texte:
        texte = texte.rstrip("0").rstrip(".")
    return texte


def operande(alea):
    """A decimal text from one of several families, and its value read at 40 digits."""
    famille = alea.random()
    signe = "-" if alea.random() < 0.4 else ""
    if famille < 0.3:  # everyday quantities and prices
        chiffres = str(alea.randrange(1, 10 ** alea.randint(1, 7)))
        exposant = -alea.randint(0, 4)
    elif famille < 0.65:  # full precision at ordinary magnitudes
        chiffres = str(alea.randrange(10**39, 10**40))
        exposant = alea.randint(-60, 30)
    elif famille < 0.75:  # beyond 40 digits: rounded when read
        chiffres = str(alea.randrange(10**40, 10**45))
        exposant = alea.randint(-50, 10)
    elif famille < 0.85:  # huge and tiny magnitudes, next to both ends of the range
        chiffres = str(alea.randrange(1, 10 ** alea.randint(1, 40)))
        exposant = alea.choice([alea.randint(900, 960), alea.randint(-1040, -960)])
    elif famille < 0.95:  # ties once rounded to 40 digits
        chiffres = str(alea.randrange(10**39, 10**40)) + "5"
        exposant = alea.randint(-45, 5)
    else:
        chiffres, exposant = "0", alea.randint(-3, 0)
    texte = canonique(Decimal(f"{signe}{chiffres}E{exposant}"))
    return texte, CONTEXTE.plus(Decimal(texte))


def appliquer(operateur, a, b):
    return {
        "+": CONTEXTE.add,
        "-": CONTEXTE.subtract,
        "*": CONTEXTE.multiply,
        "/": CONTEXTE.divide,
    }[operateur](a, b)


def cas(alea):
    """A postfix expression and the oracle's answer."""
    try:
        texte, valeur = operande(alea)
    except decimal.Overflow:
        return None
    jetons = [texte]
    erreur = None
    for _ in range(alea.choice([1, 1, 1, 2, 3, 5])):
        suivant, droite = operande(alea)
        tirage = alea.random()
        if tirage < 0.08:
            places = alea.randint(0, 12)
            jetons.append(f"arrondi:{places}")
            if erreur is None:
                valeur = valeur.quantize(
                    Decimal(f"1E{-places}"),
                    rounding=decimal.ROUND_HALF_UP,
                    context=decimal.Context(prec=3000, Emin=-3000, Emax=3000),
                ) if valeur.as_tuple().exponent < -places else valeur
            continue
        operateur = "compare" if tirage < 0.12 else alea.choice(OPERATEURS)
        jetons += [suivant, operateur]
        if erreur is not None:
            continue
        try:
            if operateur == "compare":
                valeur = Decimal(valeur.compare(droite))
            else:
                valeur = appliquer(operateur, valeur, droite)
        except decimal.Overflow:
            erreur = "erreur: Nombre trop grand"
        except (decimal.DivisionByZero, decimal.InvalidOperation):
            erreur = "erreur: Division par zéro"
    return " ".join(jetons), erreur or canonique(valeur)


def main():
    evaluateur = sys.argv[1]
    nombre = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    graine = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(2**32)
    alea = random.Random(graine)
    tous = [c for c in (cas(alea) for _ in range(nombre)) if c is not None]
    sortie = subprocess.run(
        [evaluateur],
        input="\n".join(e for e, _ in tous) + "\n",
        capture_output=True,
        text=True,
        check=True,
    ).stdout.splitlines()
    ecarts = [(e, a, o) for (e, a), o in zip(tous, sortie) if a != o]
    if len(sortie) != len(tous):
        ecarts.append(("(nombre de réponses)", str(len(tous)), str(len(sortie))))
    for expression, attendu, obtenu in ecarts[:20]:
        print(f"{expression}\n  attendu {attendu}\n  obtenu  {obtenu}")
    print(f"graine {graine}: {len(tous)} cas, {len(ecarts)} écart(s)")
    return 1 if ecarts else 0


if __name__ == "__main__":
    sys.exit(main())
