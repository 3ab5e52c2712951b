// The core's calls with their TypeScript types.
import type { ArbreMetre, LigneMetre, Poste } from "../enregistrements/metre";
import type * as B from "./bureautique";
import type * as C from "./chiffrage";
import type * as E from "./execution";
import type { Noyau, ReponseNoyau } from "./liaison";
import type * as M from "./metre";
import type * as N from "./nombres";
import type * as R from "./rapprochement";

export interface FonctionsNoyau {
  /** Column letters of a 0-based index ("A", …, "Z", "AA"…). */
  lettreColonne(index: number): ReponseNoyau<string>;
  /** 0-based index of column letters, or null when they are not letters. */
  indexColonne(lettres: string): ReponseNoyau<number | null>;
  /** A cell of a read document by sheet index, row number and column letters. */
  lireCellule(
    document: B.DocumentLu,
    feuille: number,
    n: number,
    colonne: string,
  ): ReponseNoyau<B.CelluleLue | null>;

  // Import wizards, on a sheet of a read document.
  /** The bill of quantities' header row and columns. */
  detecterEnteteMetre(feuille: B.FeuilleLue): ReponseNoyau<B.Correspondance<B.ChampMetre>>;
  /** Every row below the header, classified. */
  classerLignesMetre(
    feuille: B.FeuilleLue,
    correspondance: B.Correspondance<B.ChampMetre>,
  ): ReponseNoyau<B.LigneImport[]>;
  /** The take-off with the rows added or in place of its content; one id per row not ignored.
   * Errors: `entree_invalide` for too few ids or one already in the tree. */
  construireMetreImport(
    arbre: ArbreMetre,
    lignes: readonly B.LigneImport[],
    mode: "ajouter" | "remplacer",
    ids: readonly string[],
  ): ReponseNoyau<ArbreMetre>;
  /** A supplier price list's header row and columns. */
  detecterEnteteTarif(feuille: B.FeuilleLue): ReponseNoyau<B.Correspondance<B.ChampTarif>>;
  /** The readable rows: a designation and a price that is not negative. */
  lireLignesTarif(
    feuille: B.FeuilleLue,
    correspondance: B.Correspondance<B.ChampTarif>,
  ): ReponseNoyau<B.LigneTarif[]>;
  /** Rows matched to the catalogue (given in order) and classified against the library's prices
   * by resource id, sorted for review. */
  analyserTarif(
    ressources: readonly B.RessourceTarif[],
    prix: Readonly<Record<string, string>>,
    lignes: readonly B.LigneTarif[],
    seuil?: string,
  ): ReponseNoyau<B.LigneTarifAnalysee[]>;

  // Exact numbers and units. Errors: `calcul` with the French message for a text that does not
  // read as a number, a division by zero or a number too large.
  /** Canonical text of a decimal text. */
  versDecimal(texte: string): ReponseNoyau<string>;
  /** Rounded half-up to `decimales` places (a non-negative integer). */
  arrondirDecimales(valeur: string, decimales: number): ReponseNoyau<string>;
  /** A typed number ("1,5" reads 1.5); null for a blank or absent text. */
  lireNombre(texte: string | null): ReponseNoyau<string | null>;
  /** A percentage text as a fraction ("18" gives "0.18"); null for a blank text. */
  pourcentVersFraction(texte: string | null): ReponseNoyau<string | null>;
  /** An imported cell's text classified; never an error. */
  lireValeur(texte: string | null): ReponseNoyau<N.ValeurLue>;
  /** A workbook's binary number at 15 significant digits; "" when not finite. */
  nombreEnTexte(valeur: number): ReponseNoyau<string>;
  /** The fifteen units in table order. */
  unites(): ReponseNoyau<N.Unite[]>;
  trouverUnite(texte: string): ReponseNoyau<N.Unite | null>;
  normaliserUnite(texte: string | null): ReponseNoyau<N.UniteNormalisee>;
  dimensionsUnite(texte: string): ReponseNoyau<N.Dimension[]>;
  /** Codes of the units matching typed text, best first. */
  chercherUnites(saisie: string, recentes: readonly string[]): ReponseNoyau<string[]>;
  sectionsUnites(saisie: string, recentes: readonly string[]): ReponseNoyau<N.SectionUnites[]>;
  /** The known unit codes among the items' units (given in tree order), most used first. */
  unitesRecentes(unites: readonly string[]): ReponseNoyau<string[]>;
  decimalesDevise(code: string): ReponseNoyau<number>;
  /** Text for comparisons ignoring case and accents, as the core compares it. */
  replierTexte(texte: string): ReponseNoyau<string>;

  // Take-off. Errors: `entree_invalide` naming the field of a malformed tree; lines that cannot
  // be computed come back marked in the result, never as an error.
  /** Quantities, checks and recent units of a whole tree; one crossing per tree version. */
  calculMetre(arbre: ArbreMetre): ReponseNoyau<M.CalculMetre>;
  /** One item's figures from its lines (line records, in the item's order). */
  quantitesPoste(poste: Poste, lignes: readonly LigneMetre[]): ReponseNoyau<M.QuantitesPoste>;

  // Pricing chain. Errors: `entree_invalide` for a malformed input, `calcul` with the French
  // message where the calculation itself refuses (negative percentages, bad rounding step…).
  /** Everything a project view shows; memoised on the identity of its inputs. */
  calculProjet(entrees: C.EntreesProjet, maintenant: string): ReponseNoyau<C.CalculProjet>;
  /** The pricing record with a new freeze snapshot. */
  figer(entrees: C.EntreesProjet, maintenant: string): ReponseNoyau<C.PrixProjet>;
  liberer(prix: C.PrixProjet): ReponseNoyau<C.PrixProjet>;
  photographieDqe(entrees: C.EntreesProjet): ReponseNoyau<C.ContenuVersion | null>;
  resumeDqe(entrees: C.EntreesProjet): ReponseNoyau<C.ResumeDqe | null>;
  pointsAVerifier(entrees: C.EntreesProjet): ReponseNoyau<C.PointAVerifier[]>;
  calculPoste(entrees: C.EntreesProjet, posteId: string): ReponseNoyau<C.CalculPoste>;
  nombrePrixAnciens(
    entrees: Omit<C.EntreesProjet, "affaire" | "parametres">,
    projetId: string,
    maintenant: string,
  ): ReponseNoyau<number>;
  ressourcesNecessaires(
    entrees: Pick<C.EntreesProjet, "metre" | "prix" | "ressources">,
  ): ReponseNoyau<string[]>;
  prixPourProjet(
    ressources: C.EtatRessources,
    projetId: string,
    ressourceId: string,
  ): ReponseNoyau<C.PrixResolu | null>;
  meilleurPrixAilleurs(
    ressources: C.EtatRessources,
    ressourceId: string,
    devise: string,
    bibliothequeExclue: string | null,
  ): ReponseNoyau<C.PrixAilleurs | null>;
  debourseComposition(lignes: readonly C.LigneCout[]): ReponseNoyau<C.ResultatComposition>;
  repartitionParNature(
    lignes: readonly C.LigneCout[],
    natures: readonly (C.Nature | null)[],
  ): ReponseNoyau<Partial<Record<C.Nature, string>> | null>;
  prixMajores(
    prix: Readonly<Record<string, string | null>>,
    natures: Readonly<Record<string, C.Nature>>,
    majorationMateriaux: string,
    chargesSociales: string,
  ): ReponseNoyau<Record<string, string | null>>;
  /** Each price times (1 + pourcent/100), rounded half-up to the currency's decimals; null where
   * the price does not read or the result is 0 or less. */
  prixRevises(
    prix: Readonly<Record<string, string>>,
    pourcent: string,
    devise: string,
  ): ReponseNoyau<Record<string, string | null>>;
  facteurTemps(unite: string, heuresParJour: string): ReponseNoyau<string | null>;
  tempsParUnite(
    nombre: string,
    unite: string,
    rendement: string,
    heuresParJour: string,
  ): ReponseNoyau<string>;
  coutEquipeParUnite(
    membres: readonly { nombre: string; coutParJour: string }[],
    rendement: string,
  ): ReponseNoyau<string>;
  /** `ids`: fresh ids for the crew lines the rebuild may add. */
  reconstruireLignesEquipe(
    etat: C.EtatRessources,
    ouvrageId: string,
    heuresParJour: string,
    ids: readonly string[],
  ): ReponseNoyau<C.EtatRessources>;
  modifierOuvrageEtReconstruire(
    etat: C.EtatRessources,
    ouvrageId: string,
    champs: object,
    heuresParJour: string,
    ids: readonly string[],
  ): ReponseNoyau<C.EtatRessources>;
  pourcentsVersFractions(pourcents: Partial<C.PourcentsK>): ReponseNoyau<C.PourcentsK>;
  fractionK(pourcents: Partial<C.PourcentsK>): ReponseNoyau<C.FractionK>;
  valeurK(pourcents: Partial<C.PourcentsK>): ReponseNoyau<string>;
  margeDeK(k: string): ReponseNoyau<string>;
  /** The profit giving K, as a fraction and in percent rounded to 4 decimals. */
  beneficePourK(
    k: string,
    pourcents: Partial<C.PourcentsK>,
  ): ReponseNoyau<{ benefice: string; pourcent: string }>;
  arrondirPrix(valeur: string, arrondi: C.Arrondi): ReponseNoyau<string>;
  prixUnitaire(
    debourse: string,
    pourcents: Partial<C.PourcentsK>,
    arrondi: C.Arrondi,
  ): ReponseNoyau<C.PrixUnitaire>;
  pourcentsProjet(
    entreprise: C.PourcentsK,
    prix: C.EntreesProjet["prix"],
  ): ReponseNoyau<C.PourcentsK>;
  pourcentsPoste(
    entreprise: C.PourcentsK,
    prix: C.EntreesProjet["prix"],
    metre: C.EntreesProjet["metre"],
    noeudId: string,
  ): ReponseNoyau<C.CalculPoste["k"]>;
  totauxPrix(
    postes: readonly { quantite: string | null; calcul: C.CalculPoste }[],
  ): ReponseNoyau<C.TotauxPrix>;
  totalMoyen(moyen: C.MoyenChantier): ReponseNoyau<string>;
  totauxMoyens(
    moyens: readonly C.MoyenChantier[],
    debourseProjet: string | null,
  ): ReponseNoyau<C.TotauxMoyens>;
  tvaProjet(prix: C.EntreesProjet["prix"], tvaEntreprise: string): ReponseNoyau<string>;
  montantPoste(quantite: string, pu: string, decimales: number): ReponseNoyau<string>;
  totauxDqe(
    metre: C.EntreesProjet["metre"],
    quantites: Readonly<Record<string, string | null>>,
    pus: Readonly<Record<string, string | null>>,
    tva: string,
    decimales: number,
  ): ReponseNoyau<C.TotauxDqe>;
  documentDqe(
    metre: C.EntreesProjet["metre"],
    quantites: Readonly<Record<string, string | null>>,
    pus: Readonly<Record<string, string | null>>,
    tauxTva: string,
    decimales: number,
  ): ReponseNoyau<C.DocumentDqe | null>;
  /** A whole number in words: French for "fr", English otherwise. */
  montantEnLettres(nombre: string, langue: string): ReponseNoyau<string>;
  /** An amount in words with its currency name, and the words of its cents when not 0. */
  montantEnDevise(
    montant: string,
    devise: string,
    nomDevise: string,
    langue: string,
  ): ReponseNoyau<{ entier: string; centimes: string | null }>;
  comparerVersions(
    reference: C.ContenuVersion["lignes"],
    comparees: C.ContenuVersion["lignes"],
  ): ReponseNoyau<C.Comparaison>;
  etapeSuivante(statut: string, resume: C.ResumeProjet | null): ReponseNoyau<C.EtapeSuivante>;

  // Linking by designation similarity (stemmed for linking and priced files, plain for the
  // suggestions). Errors: `entree_invalide` naming the field of a malformed list.
  /** For each item given (the items to be priced, in tree order), the assemblies to link. */
  propositionsLiaison(
    postes: readonly R.Libelle[],
    ouvrages: readonly R.Libelle[],
  ): ReponseNoyau<R.PropositionLiaison[]>;
  /** For each item given (every item, in tree order), the priced-file lines to take. */
  propositionsFichier(
    postes: readonly R.Libelle[],
    lignes: readonly R.Libelle[],
  ): ReponseNoyau<R.PropositionLiaison[]>;
  /** The 3 assemblies closest to one item's designation and unit. */
  suggestionsOuvrage(
    poste: Omit<R.Libelle, "id">,
    ouvrages: readonly R.Libelle[],
  ): ReponseNoyau<R.Candidat[]>;

  // Execution. Errors: `entree_invalide` for a malformed input; a claims series that cannot be
  // computed comes back with `situations` null and the French message in `erreur`.
  /** Every claim of a project, from its records: frozen prices, DQE total, VAT in force. */
  calculSituations(
    entrees: C.EntreesProjet,
    dossier: E.DossierSituations | null,
  ): ReponseNoyau<E.SerieSituations>;
  /** The claims series against a contract given item by item. */
  serieSituations(
    marche: E.MarcheSituations,
    dossier: E.DossierSituations,
  ): ReponseNoyau<E.SerieSituations>;
  coefficientRevision(
    formule: E.FormuleRevision | null,
    situation: E.Situation,
  ): ReponseNoyau<E.CoefficientRevision>;
  validerFormule(formule: E.FormuleRevision): ReponseNoyau<E.ValidationFormule>;
  /** Budget from the frozen bid, rows with the actual costs, totals and margins. */
  calculBudget(
    entrees: C.EntreesProjet,
    couts: readonly E.CoutReel[],
  ): ReponseNoyau<E.CalculBudget>;
  /** The percentage of the first rule matching the resource, or null. */
  regleRessource(
    regles: readonly E.RegleHausse[],
    ressource: { code: string; designation: string; nature: C.Nature },
  ): ReponseNoyau<string | null>;
  /** The resources state with its library and project prices increased. */
  prixAugmentes(
    ressources: C.EtatRessources,
    regles: readonly E.RegleHausse[],
  ): ReponseNoyau<C.EtatRessources>;
  surcoutProjet(
    entrees: C.EntreesProjet,
    regles: readonly E.RegleHausse[],
  ): ReponseNoyau<E.SurcoutProjet>;
  /** One row per studied or frozen project with a take-off, in the order given. */
  simulerHausse(
    projets: readonly E.ProjetSimule[],
    ressources: C.EtatRessources,
    parametres: C.EntreesProjet["parametres"],
    regles: readonly E.RegleHausse[],
  ): ReponseNoyau<E.LigneSimulation[]>;
  /** The rows' totals, one per currency in the order the rows first use it. */
  totauxSimulation(lignes: readonly E.LigneSimulation[]): ReponseNoyau<E.TotalSimulation[]>;
}

/** A function's name at the core's door. */
export type NomFonction = keyof FonctionsNoyau;

/** What a function's answer carries when the core accepts the call. */
export type ResultatDe<N extends NomFonction> =
  ReturnType<FonctionsNoyau[N]> extends ReponseNoyau<infer T> ? T : never;

// The compiler holds this list to `FonctionsNoyau`: a function declared on one side only does
// not build.
const DECLAREES = {
  lettreColonne: true,
  indexColonne: true,
  lireCellule: true,
  detecterEnteteMetre: true,
  classerLignesMetre: true,
  construireMetreImport: true,
  detecterEnteteTarif: true,
  lireLignesTarif: true,
  analyserTarif: true,
  versDecimal: true,
  arrondirDecimales: true,
  lireNombre: true,
  pourcentVersFraction: true,
  lireValeur: true,
  nombreEnTexte: true,
  unites: true,
  trouverUnite: true,
  normaliserUnite: true,
  dimensionsUnite: true,
  chercherUnites: true,
  sectionsUnites: true,
  unitesRecentes: true,
  decimalesDevise: true,
  replierTexte: true,
  calculMetre: true,
  quantitesPoste: true,
  calculProjet: true,
  figer: true,
  liberer: true,
  photographieDqe: true,
  resumeDqe: true,
  pointsAVerifier: true,
  calculPoste: true,
  nombrePrixAnciens: true,
  ressourcesNecessaires: true,
  prixPourProjet: true,
  meilleurPrixAilleurs: true,
  debourseComposition: true,
  repartitionParNature: true,
  prixMajores: true,
  prixRevises: true,
  facteurTemps: true,
  tempsParUnite: true,
  coutEquipeParUnite: true,
  reconstruireLignesEquipe: true,
  modifierOuvrageEtReconstruire: true,
  pourcentsVersFractions: true,
  fractionK: true,
  valeurK: true,
  margeDeK: true,
  beneficePourK: true,
  arrondirPrix: true,
  prixUnitaire: true,
  pourcentsProjet: true,
  pourcentsPoste: true,
  totauxPrix: true,
  totalMoyen: true,
  totauxMoyens: true,
  tvaProjet: true,
  montantPoste: true,
  totauxDqe: true,
  documentDqe: true,
  montantEnLettres: true,
  montantEnDevise: true,
  comparerVersions: true,
  etapeSuivante: true,
  propositionsLiaison: true,
  propositionsFichier: true,
  suggestionsOuvrage: true,
  calculSituations: true,
  serieSituations: true,
  coefficientRevision: true,
  validerFormule: true,
  calculBudget: true,
  regleRessource: true,
  prixAugmentes: true,
  surcoutProjet: true,
  simulerHausse: true,
  totauxSimulation: true,
} satisfies Record<NomFonction, true>;

/** Every function the facade declares, by its name at the core's door. */
export const NOMS_FONCTIONS = Object.keys(DECLAREES) as readonly NomFonction[];

/** A call of the core by a declared name, its answer typed as the facade declares it. */
function appeler<N extends NomFonction>(
  noyau: Noyau,
  fonction: N,
  entree: unknown,
): ReponseNoyau<ResultatDe<N>> {
  return noyau.appeler<ResultatDe<N>>(fonction, entree);
}

/** The last answer of a call, kept while each of its inputs is the same object. */
function memoiseSurIdentite<A extends readonly unknown[], R>(calcul: (...args: A) => R) {
  let dernier: { args: A; resultat: R } | undefined;
  return (...args: A): R => {
    if (dernier?.args.length !== args.length || dernier.args.some((a, i) => a !== args[i])) {
      dernier = { args, resultat: calcul(...args) };
    }
    return dernier.resultat;
  };
}

/** Trees are immutable: each tree object crosses the boundary once. */
function calculMetreMemoise(noyau: Noyau) {
  const parArbre = new WeakMap<ArbreMetre, ReponseNoyau<M.CalculMetre>>();
  return (arbre: ArbreMetre) => {
    let reponse = parArbre.get(arbre);
    if (!reponse) {
      reponse = appeler(noyau, "calculMetre", arbre);
      parArbre.set(arbre, reponse);
    }
    return reponse;
  };
}

function calculProjetMemoise(noyau: Noyau) {
  const calcul = memoiseSurIdentite(
    (...args: [C.EntreesProjet["affaire"], unknown, unknown, unknown, unknown, string]) => {
      const [affaire, metre, prix, ressources, parametres, maintenant] = args;
      return appeler(noyau, "calculProjet", {
        affaire,
        metre,
        prix,
        ressources,
        parametres,
        maintenant,
      });
    },
  );
  return (e: C.EntreesProjet, maintenant: string) =>
    calcul(e.affaire, e.metre, e.prix, e.ressources, e.parametres, maintenant);
}

export function fonctionsNoyau(noyau: Noyau): FonctionsNoyau {
  return {
    lettreColonne: (index) => appeler(noyau, "lettreColonne", { index }),
    indexColonne: (lettres) => appeler(noyau, "indexColonne", { lettres }),
    lireCellule: (document, feuille, n, colonne) =>
      appeler(noyau, "lireCellule", { document, feuille, n, colonne }),
    detecterEnteteMetre: (feuille) => appeler(noyau, "detecterEnteteMetre", { feuille }),
    classerLignesMetre: (feuille, correspondance) =>
      appeler(noyau, "classerLignesMetre", { feuille, correspondance }),
    construireMetreImport: (arbre, lignes, mode, ids) =>
      appeler(noyau, "construireMetreImport", { arbre, lignes, mode, ids }),
    detecterEnteteTarif: (feuille) => appeler(noyau, "detecterEnteteTarif", { feuille }),
    lireLignesTarif: (feuille, correspondance) =>
      appeler(noyau, "lireLignesTarif", { feuille, correspondance }),
    analyserTarif: (ressources, prix, lignes, seuil = "20") =>
      appeler(noyau, "analyserTarif", { ressources, prix, lignes, seuil }),
    versDecimal: (texte) => appeler(noyau, "versDecimal", { texte }),
    arrondirDecimales: (valeur, decimales) =>
      appeler(noyau, "arrondirDecimales", { valeur, decimales }),
    lireNombre: (texte) => appeler(noyau, "lireNombre", { texte }),
    pourcentVersFraction: (texte) => appeler(noyau, "pourcentVersFraction", { texte }),
    lireValeur: (texte) => appeler(noyau, "lireValeur", { texte }),
    nombreEnTexte: (valeur) => appeler(noyau, "nombreEnTexte", { valeur }),
    unites: () => appeler(noyau, "unites", {}),
    trouverUnite: (texte) => appeler(noyau, "trouverUnite", { texte }),
    normaliserUnite: (texte) => appeler(noyau, "normaliserUnite", { texte }),
    dimensionsUnite: (texte) => appeler(noyau, "dimensionsUnite", { texte }),
    chercherUnites: (saisie, recentes) => appeler(noyau, "chercherUnites", { saisie, recentes }),
    sectionsUnites: (saisie, recentes) => appeler(noyau, "sectionsUnites", { saisie, recentes }),
    unitesRecentes: (unites) => appeler(noyau, "unitesRecentes", { unites }),
    decimalesDevise: (code) => appeler(noyau, "decimalesDevise", { code }),
    replierTexte: (texte) => appeler(noyau, "replierTexte", { texte }),
    calculMetre: calculMetreMemoise(noyau),
    quantitesPoste: (poste, lignes) => appeler(noyau, "quantitesPoste", { poste, lignes }),
    calculProjet: calculProjetMemoise(noyau),
    figer: (entrees, maintenant) => appeler(noyau, "figer", { ...entrees, maintenant }),
    liberer: (prix) => appeler(noyau, "liberer", { prix }),
    photographieDqe: (entrees) => appeler(noyau, "photographieDqe", entrees),
    resumeDqe: (entrees) => appeler(noyau, "resumeDqe", entrees),
    pointsAVerifier: (entrees) => appeler(noyau, "pointsAVerifier", entrees),
    calculPoste: (entrees, posteId) => appeler(noyau, "calculPoste", { ...entrees, posteId }),
    nombrePrixAnciens: (entrees, projetId, maintenant) =>
      appeler(noyau, "nombrePrixAnciens", { ...entrees, projetId, maintenant }),
    ressourcesNecessaires: (entrees) => appeler(noyau, "ressourcesNecessaires", entrees),
    prixPourProjet: (ressources, projetId, ressourceId) =>
      appeler(noyau, "prixPourProjet", { ressources, projetId, ressourceId }),
    meilleurPrixAilleurs: (ressources, ressourceId, devise, bibliothequeExclue) =>
      appeler(noyau, "meilleurPrixAilleurs", {
        ressources,
        ressourceId,
        devise,
        bibliothequeExclue,
      }),
    debourseComposition: (lignes) => appeler(noyau, "debourseComposition", { lignes }),
    repartitionParNature: (lignes, natures) =>
      appeler(noyau, "repartitionParNature", { lignes, natures }),
    prixMajores: (prix, natures, majorationMateriaux, chargesSociales) =>
      appeler(noyau, "prixMajores", { prix, natures, majorationMateriaux, chargesSociales }),
    prixRevises: (prix, pourcent, devise) =>
      appeler(noyau, "prixRevises", { prix, pourcent, devise }),
    facteurTemps: (unite, heuresParJour) =>
      appeler(noyau, "facteurTemps", { unite, heuresParJour }),
    tempsParUnite: (nombre, unite, rendement, heuresParJour) =>
      appeler(noyau, "tempsParUnite", { nombre, unite, rendement, heuresParJour }),
    coutEquipeParUnite: (membres, rendement) =>
      appeler(noyau, "coutEquipeParUnite", { membres, rendement }),
    reconstruireLignesEquipe: (etat, ouvrageId, heuresParJour, ids) =>
      appeler(noyau, "reconstruireLignesEquipe", { etat, ouvrageId, heuresParJour, ids }),
    modifierOuvrageEtReconstruire: (etat, ouvrageId, champs, heuresParJour, ids) =>
      appeler(noyau, "modifierOuvrageEtReconstruire", {
        etat,
        ouvrageId,
        champs,
        heuresParJour,
        ids,
      }),
    pourcentsVersFractions: (pourcents) => appeler(noyau, "pourcentsVersFractions", { pourcents }),
    fractionK: (pourcents) => appeler(noyau, "fractionK", { pourcents }),
    valeurK: (pourcents) => appeler(noyau, "valeurK", { pourcents }),
    margeDeK: (k) => appeler(noyau, "margeDeK", { k }),
    beneficePourK: (k, pourcents) => appeler(noyau, "beneficePourK", { k, pourcents }),
    arrondirPrix: (valeur, arrondi) => appeler(noyau, "arrondirPrix", { valeur, arrondi }),
    prixUnitaire: (debourse, pourcents, arrondi) =>
      appeler(noyau, "prixUnitaire", { debourse, pourcents, arrondi }),
    pourcentsProjet: (entreprise, prix) => appeler(noyau, "pourcentsProjet", { entreprise, prix }),
    pourcentsPoste: (entreprise, prix, metre, noeudId) =>
      appeler(noyau, "pourcentsPoste", { entreprise, prix, metre, noeudId }),
    totauxPrix: (postes) => appeler(noyau, "totauxPrix", { postes }),
    totalMoyen: (moyen) => appeler(noyau, "totalMoyen", { moyen }),
    totauxMoyens: (moyens, debourseProjet) =>
      appeler(noyau, "totauxMoyens", { moyens, debourseProjet }),
    tvaProjet: (prix, tvaEntreprise) => appeler(noyau, "tvaProjet", { prix, tvaEntreprise }),
    montantPoste: (quantite, pu, decimales) =>
      appeler(noyau, "montantPoste", { quantite, pu, decimales }),
    totauxDqe: (metre, quantites, pus, tva, decimales) =>
      appeler(noyau, "totauxDqe", { metre, quantites, pus, tva, decimales }),
    documentDqe: (metre, quantites, pus, tauxTva, decimales) =>
      appeler(noyau, "documentDqe", { metre, quantites, pus, tauxTva, decimales }),
    montantEnLettres: (nombre, langue) => appeler(noyau, "montantEnLettres", { nombre, langue }),
    montantEnDevise: (montant, devise, nomDevise, langue) =>
      appeler(noyau, "montantEnDevise", { montant, devise, nomDevise, langue }),
    comparerVersions: (reference, comparees) =>
      appeler(noyau, "comparerVersions", { reference, comparees }),
    etapeSuivante: (statut, resume) => appeler(noyau, "etapeSuivante", { statut, resume }),
    propositionsLiaison: (postes, ouvrages) =>
      appeler(noyau, "propositionsLiaison", { postes, ouvrages }),
    propositionsFichier: (postes, lignes) =>
      appeler(noyau, "propositionsFichier", { postes, lignes }),
    suggestionsOuvrage: (poste, ouvrages) =>
      appeler(noyau, "suggestionsOuvrage", {
        designation: poste.designation,
        unite: poste.unite,
        ouvrages,
      }),
    calculSituations: (entrees, dossier) =>
      appeler(noyau, "calculSituations", { ...entrees, dossier }),
    serieSituations: (marche, dossier) => appeler(noyau, "serieSituations", { ...marche, dossier }),
    coefficientRevision: (formule, situation) =>
      appeler(noyau, "coefficientRevision", { formule, situation }),
    validerFormule: (formule) => appeler(noyau, "validerFormule", { formule }),
    calculBudget: (entrees, couts) => appeler(noyau, "calculBudget", { ...entrees, couts }),
    regleRessource: (regles, ressource) => appeler(noyau, "regleRessource", { regles, ressource }),
    prixAugmentes: (ressources, regles) => appeler(noyau, "prixAugmentes", { ressources, regles }),
    surcoutProjet: (entrees, regles) => appeler(noyau, "surcoutProjet", { ...entrees, regles }),
    simulerHausse: (projets, ressources, parametres, regles) =>
      appeler(noyau, "simulerHausse", { projets, ressources, parametres, regles }),
    totauxSimulation: (lignes) => appeler(noyau, "totauxSimulation", { lignes }),
  };
}
