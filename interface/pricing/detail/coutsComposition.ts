// What the lines of an item's composition cost in the project: each resource's project price,
// else its price in the project's library, marked up as the project prices (materials, labour),
// then costed line by line by the core.
import type { EtatRessources, LigneComposition, Nature } from "../../enregistrements/ressources";
import type { ResultatComposition } from "../../valeurs/chiffrage";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { bibliothequeDuProjet } from "../../resources/bibliotheques";

export type NoyauCompositionProjet = Pick<
  FonctionsNoyau,
  "prixMajores" | "debourseComposition" | "repartitionParNature"
>;

export interface CoutCompositionProjet {
  readonly resultat: ResultatComposition | undefined;
  /** The marked-up unit price of each resource that has one. */
  readonly prix: Readonly<Record<string, string | null>>;
  /** Where each priced resource's base price comes from. */
  readonly origines: Readonly<Record<string, "projet" | "bibliotheque">>;
  /** Each nature's share of the total in percent; null when the total is 0. */
  readonly parNature: Partial<Record<Nature, string>> | null;
}

export interface MajorationsProjet {
  readonly materiaux: string;
  readonly chargesSociales: string;
}

export function coutCompositionProjet(
  noyau: NoyauCompositionProjet,
  lignes: readonly LigneComposition[],
  etat: EtatRessources,
  affaireId: string,
  majorations: MajorationsProjet,
): CoutCompositionProjet {
  const propres = etat.surcharges[affaireId] ?? {};
  const bibliothequeId = bibliothequeDuProjet(etat, affaireId);
  const bibliotheque = bibliothequeId === null ? undefined : etat.bibliotheques[bibliothequeId];
  const base: Record<string, string | null> = {};
  const natures: Record<string, Nature> = {};
  const origines: Record<string, "projet" | "bibliotheque"> = {};
  for (const { ressourceId: id } of lignes) {
    if (id === null || id in base) continue;
    const propre = propres[id];
    const deBibliotheque = bibliotheque?.prix[id]?.valeur;
    base[id] = propre ?? deBibliotheque ?? null;
    if (propre !== undefined) origines[id] = "projet";
    else if (deBibliotheque !== undefined) origines[id] = "bibliotheque";
    const nature = etat.ressources[id]?.nature;
    if (nature) natures[id] = nature;
  }
  const majores = noyau.prixMajores(
    base,
    natures,
    majorations.materiaux,
    majorations.chargesSociales,
  );
  const prix = majores.ok ? majores.resultat : base;
  const lignesCout = lignes.map((ligne) => ({
    quantite: ligne.quantite,
    pertePourcent: ligne.perte,
    prixUnitaire: ligne.ressourceId === null ? null : (prix[ligne.ressourceId] ?? null),
  }));
  const cout = noyau.debourseComposition(lignesCout);
  const repartition = noyau.repartitionParNature(
    lignesCout,
    lignes.map((ligne) =>
      ligne.ressourceId === null ? null : (etat.ressources[ligne.ressourceId]?.nature ?? null),
    ),
  );
  return {
    resultat: cout.ok ? cout.resultat : undefined,
    prix,
    origines,
    parNature: repartition.ok ? repartition.resultat : null,
  };
}
