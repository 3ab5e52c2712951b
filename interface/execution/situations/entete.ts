// The claim document's heading and texts in the interface language, shared by the printed page
// and the workbook.
import type { TFunction } from "i18next";
import { coordonnees } from "../../commun/coordonnees";
import { date } from "../../commun/format";
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { Affaire } from "../../enregistrements/affaire";
import type { IdentiteEntreprise } from "../../enregistrements/parametres";
import type { ColonneClasseur, LibellesClasseur, ParametreClasseur } from "./classeur";
import type { DocumentSituation, LigneRecap } from "./document";
import { nomFichierClasseur, tauxSimple } from "../../commun/classeur";

export interface EnteteSituation {
  readonly entreprise: string;
  readonly coordonnees: string;
  readonly projet: string;
  readonly client: string;
  readonly titre: string;
  /** "Période arrêtée au …" */
  readonly periode: string;
  readonly devise: string;
}

export function enteteSituation(
  t: TFunction,
  langue: CodeLangue,
  affaire: Pick<Affaire, "nom" | "client">,
  entreprise: IdentiteEntreprise,
  document: DocumentSituation,
  devise: string,
): EnteteSituation {
  return {
    entreprise: entreprise.nom,
    coordonnees: coordonnees(entreprise),
    projet: affaire.nom,
    client: affaire.client ?? "",
    titre: t("situations.document.titre", { numero: document.situation.numero }),
    periode: t("situations.datee", { date: date(document.situation.date, langue) }),
    devise,
  };
}

const COLONNES: readonly ColonneClasseur[] = [
  "code",
  "designation",
  "unite",
  "marche",
  "pu",
  "precedent",
  "cumul",
  "periode",
  "montantCumul",
  "montantPrecedent",
  "montantPeriode",
];
const PARAMETRES: readonly ParametreClasseur[] = [
  "marche",
  "coefficient",
  "avance",
  "avanceRemboursee",
  "tauxRemboursement",
  "tauxRetenue",
  "tva",
];
const RECAP: readonly LigneRecap[] = [
  "cumul",
  "precedent",
  "periode",
  "revisionMontant",
  "avance",
  "retenue",
  "tva",
  "net",
];

/** A recap row's label; the VAT's with its rate. */
export function libelleRecap(t: TFunction, ligne: LigneRecap, tauxTva: string): string {
  return ligne === "tva"
    ? t("situations.recap.tva", { taux: tauxSimple(tauxTva) })
    : t(`situations.recap.${ligne}`);
}

export function libellesClasseur(
  t: TFunction,
  entete: EnteteSituation,
  document: DocumentSituation,
): LibellesClasseur {
  const devise = ` (${entete.devise})`;
  const monnaie = new Set<ColonneClasseur>([
    "pu",
    "montantCumul",
    "montantPrecedent",
    "montantPeriode",
  ]);
  return {
    feuille: t("situations.document.feuille", { numero: document.situation.numero }),
    titre: entete.titre,
    periode: entete.periode,
    entreprise: entete.entreprise,
    coordonnees: entete.coordonnees,
    projet: entete.projet,
    client: entete.client,
    colonnes: Object.fromEntries(
      COLONNES.map((colonne) => [
        colonne,
        t(`situations.colonnes.${colonne}`) + (monnaie.has(colonne) ? devise : ""),
      ]),
    ) as Record<ColonneClasseur, string>,
    parametres: Object.fromEntries(
      PARAMETRES.map((parametre) => [parametre, t(`situations.document.parametres.${parametre}`)]),
    ) as Record<ParametreClasseur, string>,
    recap: Object.fromEntries(
      RECAP.map((ligne) => [ligne, libelleRecap(t, ligne, document.tauxTva)]),
    ) as Record<LigneRecap, string>,
  };
}

/** "Situation 2 <project>.xlsx" */
export const nomFichierSituation = (libelles: LibellesClasseur, projet: string) =>
  nomFichierClasseur(libelles.feuille, projet, libelles.feuille);
