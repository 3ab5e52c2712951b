// The bill of quantities as the page, the workbook and the printed document show it: the
// document model from the core over the project's figures, its header, an item's mentions, the
// amount in words and the workbook's file name.
import type { TFunction } from "i18next";
import type { Affaire } from "../../enregistrements/affaire";
import type { ArbreMetre } from "../../enregistrements/metre";
import type { IdentiteEntreprise, ParametresEntreprise } from "../../enregistrements/parametres";
import { nomFichierClasseur } from "../../commun/classeur";
import { date } from "../../commun/format";
import type { CodeLangue } from "../../commun/i18n/traduction";
import { coordonnees } from "../../commun/coordonnees";
import { packPays } from "../../commun/pays";
import type { DocumentDqe, FiguresProjet, LigneDocumentDqe } from "../../valeurs/chiffrage";
import type { FonctionsNoyau } from "../../valeurs/fonctions";

export type NoyauDqe = Pick<FonctionsNoyau, "documentDqe" | "montantEnDevise">;
export type FamilleDqe = "dqe" | "dpgf";
export type LignePoste = Extract<LigneDocumentDqe, { genre: "poste" }>;

export interface EnteteDqe {
  readonly entreprise: IdentiteEntreprise;
  readonly coordonnees: string;
  readonly famille: FamilleDqe;
  readonly projet: string;
  readonly client: string;
  readonly date: string;
  readonly devise: string;
}

/** The document model of the project's bill, in the currency the figures resolved; undefined
 * when there is no bill (empty take-off, negative quantity, unreadable VAT rate). */
export function documentProjet(
  noyau: NoyauDqe,
  metre: ArbreMetre,
  figures: FiguresProjet | undefined,
): DocumentDqe | undefined {
  if (!figures?.dqe) return undefined;
  const reponse = noyau.documentDqe(
    metre,
    figures.dqe.quantites,
    figures.dqe.pus,
    figures.tva,
    figures.decimales,
  );
  return reponse.ok ? (reponse.resultat ?? undefined) : undefined;
}

export function enteteDqe(
  affaire: Pick<Affaire, "nom" | "client" | "pays">,
  parametres: ParametresEntreprise,
  devise: string,
  langue: CodeLangue,
  aujourdhui: Date,
): EnteteDqe {
  return {
    entreprise: parametres.entreprise,
    coordonnees: coordonnees(parametres.entreprise),
    famille: packPays(affaire.pays, devise).document,
    projet: affaire.nom,
    client: affaire.client ?? "",
    date: date(aujourdhui.toISOString(), langue),
    devise,
  };
}

/** "fourniture seule · forfaitaire (qf)": what sets the item apart, empty for a supplied and
 * fitted item of presumed quantity. */
export function mentionsPoste(ligne: LignePoste, t: TFunction): string {
  return [
    ligne.prestation === "fourni_pose" ? "" : t(`metre.panneau.prestation.${ligne.prestation}`),
    ligne.natureQuantite === "forfaitaire" ? t("metre.panneau.natureQuantite.forfaitaire") : "",
  ]
    .filter((mention) => mention !== "")
    .map((mention) => mention.toLowerCase())
    .join(" · ");
}

/** A lot's code and designation, isolated so that right-to-left text keeps them in order. */
export function nomLot(ligne: { code: string; designation: string }): string {
  return `\u2068${`${ligne.code} ${ligne.designation}`.trim()}\u2069`;
}

/** "Arrêté le présent devis à la somme de …" in French or English; null in another language or
 * when the core cannot write the amount (negative total). */
export function phraseMontant(
  noyau: NoyauDqe,
  t: TFunction,
  montant: string,
  devise: string,
  langue: CodeLangue,
): string | null {
  if (langue !== "fr" && langue !== "en") return null;
  const nomDevise = t(`dqe.export.devises.${devise}`, { lng: langue, defaultValue: devise });
  const reponse = noyau.montantEnDevise(montant, devise, nomDevise, langue);
  if (!reponse.ok) return null;
  const { entier, centimes } = reponse.resultat;
  const texte =
    centimes === null ? entier : t("dqe.export.centimes", { lng: langue, entier, centimes });
  return t("dqe.export.lettres", { lng: langue, montant: texte });
}

/** "<label> <project>.xlsx", the characters files may not hold turned into spaces. */
export const nomFichierDqe = (sigle: string, projet: string) =>
  nomFichierClasseur(sigle, projet, "DQE");
