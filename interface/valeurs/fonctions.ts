// The core's calls with their TypeScript types.
import type { ArbreMetre, LigneMetre, Poste } from "../enregistrements/metre";
import type * as C from "./chiffrage";
import type * as E from "./execution";
import type { Noyau, ReponseNoyau } from "./liaison";
import type * as M from "./metre";
import type * as N from "./nombres";

export interface FonctionsNoyau {
  /** Column letters of a 0-based index ("A", …, "Z", "AA"…). */
  lettreColonne(index: number): ReponseNoyau<string>;
  /** 0-based index of column letters, or null when they are not letters. */
  indexColonne(lettres: string): ReponseNoyau<number | null>;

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
      reponse = noyau.appeler<M.CalculMetre>("calculMetre", arbre);
      parArbre.set(arbre, reponse);
    }
    return reponse;
  };
}

function calculProjetMemoise(noyau: Noyau) {
  const calcul = memoiseSurIdentite(
    (...args: [C.EntreesProjet["affaire"], unknown, unknown, unknown, unknown, string]) => {
      const [affaire, metre, prix, ressources, parametres, maintenant] = args;
      return noyau.appeler<C.CalculProjet>("calculProjet", {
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
    lettreColonne: (index) => noyau.appeler("lettreColonne", { index }),
    indexColonne: (lettres) => noyau.appeler("indexColonne", { lettres }),
    versDecimal: (texte) => noyau.appeler("versDecimal", { texte }),
    arrondirDecimales: (valeur, decimales) =>
      noyau.appeler("arrondirDecimales", { valeur, decimales }),
    lireNombre: (texte) => noyau.appeler("lireNombre", { texte }),
    pourcentVersFraction: (texte) => noyau.appeler("pourcentVersFraction", { texte }),
    lireValeur: (texte) => noyau.appeler("lireValeur", { texte }),
    nombreEnTexte: (valeur) => noyau.appeler("nombreEnTexte", { valeur }),
    unites: () => noyau.appeler("unites", {}),
    trouverUnite: (texte) => noyau.appeler("trouverUnite", { texte }),
    normaliserUnite: (texte) => noyau.appeler("normaliserUnite", { texte }),
    dimensionsUnite: (texte) => noyau.appeler("dimensionsUnite", { texte }),
    chercherUnites: (saisie, recentes) => noyau.appeler("chercherUnites", { saisie, recentes }),
    sectionsUnites: (saisie, recentes) => noyau.appeler("sectionsUnites", { saisie, recentes }),
    unitesRecentes: (unites) => noyau.appeler("unitesRecentes", { unites }),
    decimalesDevise: (code) => noyau.appeler("decimalesDevise", { code }),
    replierTexte: (texte) => noyau.appeler("replierTexte", { texte }),
    calculMetre: calculMetreMemoise(noyau),
    quantitesPoste: (poste, lignes) => noyau.appeler("quantitesPoste", { poste, lignes }),
    calculProjet: calculProjetMemoise(noyau),
    figer: (entrees, maintenant) => noyau.appeler("figer", { ...entrees, maintenant }),
    liberer: (prix) => noyau.appeler("liberer", { prix }),
    photographieDqe: (entrees) => noyau.appeler("photographieDqe", entrees),
    resumeDqe: (entrees) => noyau.appeler("resumeDqe", entrees),
    pointsAVerifier: (entrees) => noyau.appeler("pointsAVerifier", entrees),
    calculPoste: (entrees, posteId) => noyau.appeler("calculPoste", { ...entrees, posteId }),
    nombrePrixAnciens: (entrees, projetId, maintenant) =>
      noyau.appeler("nombrePrixAnciens", { ...entrees, projetId, maintenant }),
    ressourcesNecessaires: (entrees) => noyau.appeler("ressourcesNecessaires", entrees),
    prixPourProjet: (ressources, projetId, ressourceId) =>
      noyau.appeler("prixPourProjet", { ressources, projetId, ressourceId }),
    meilleurPrixAilleurs: (ressources, ressourceId, devise, bibliothequeExclue) =>
      noyau.appeler("meilleurPrixAilleurs", {
        ressources,
        ressourceId,
        devise,
        bibliothequeExclue,
      }),
    debourseComposition: (lignes) => noyau.appeler("debourseComposition", { lignes }),
    repartitionParNature: (lignes, natures) =>
      noyau.appeler("repartitionParNature", { lignes, natures }),
    prixMajores: (prix, natures, majorationMateriaux, chargesSociales) =>
      noyau.appeler("prixMajores", { prix, natures, majorationMateriaux, chargesSociales }),
    facteurTemps: (unite, heuresParJour) => noyau.appeler("facteurTemps", { unite, heuresParJour }),
    tempsParUnite: (nombre, unite, rendement, heuresParJour) =>
      noyau.appeler("tempsParUnite", { nombre, unite, rendement, heuresParJour }),
    coutEquipeParUnite: (membres, rendement) =>
      noyau.appeler("coutEquipeParUnite", { membres, rendement }),
    reconstruireLignesEquipe: (etat, ouvrageId, heuresParJour, ids) =>
      noyau.appeler("reconstruireLignesEquipe", { etat, ouvrageId, heuresParJour, ids }),
    modifierOuvrageEtReconstruire: (etat, ouvrageId, champs, heuresParJour, ids) =>
      noyau.appeler("modifierOuvrageEtReconstruire", {
        etat,
        ouvrageId,
        champs,
        heuresParJour,
        ids,
      }),
    pourcentsVersFractions: (pourcents) => noyau.appeler("pourcentsVersFractions", { pourcents }),
    fractionK: (pourcents) => noyau.appeler("fractionK", { pourcents }),
    valeurK: (pourcents) => noyau.appeler("valeurK", { pourcents }),
    margeDeK: (k) => noyau.appeler("margeDeK", { k }),
    beneficePourK: (k, pourcents) => noyau.appeler("beneficePourK", { k, pourcents }),
    arrondirPrix: (valeur, arrondi) => noyau.appeler("arrondirPrix", { valeur, arrondi }),
    prixUnitaire: (debourse, pourcents, arrondi) =>
      noyau.appeler("prixUnitaire", { debourse, pourcents, arrondi }),
    pourcentsProjet: (entreprise, prix) => noyau.appeler("pourcentsProjet", { entreprise, prix }),
    pourcentsPoste: (entreprise, prix, metre, noeudId) =>
      noyau.appeler("pourcentsPoste", { entreprise, prix, metre, noeudId }),
    totauxPrix: (postes) => noyau.appeler("totauxPrix", { postes }),
    totalMoyen: (moyen) => noyau.appeler("totalMoyen", { moyen }),
    totauxMoyens: (moyens, debourseProjet) =>
      noyau.appeler("totauxMoyens", { moyens, debourseProjet }),
    tvaProjet: (prix, tvaEntreprise) => noyau.appeler("tvaProjet", { prix, tvaEntreprise }),
    montantPoste: (quantite, pu, decimales) =>
      noyau.appeler("montantPoste", { quantite, pu, decimales }),
    totauxDqe: (metre, quantites, pus, tva, decimales) =>
      noyau.appeler("totauxDqe", { metre, quantites, pus, tva, decimales }),
    documentDqe: (metre, quantites, pus, tauxTva, decimales) =>
      noyau.appeler("documentDqe", { metre, quantites, pus, tauxTva, decimales }),
    montantEnLettres: (nombre, langue) => noyau.appeler("montantEnLettres", { nombre, langue }),
    montantEnDevise: (montant, devise, nomDevise, langue) =>
      noyau.appeler("montantEnDevise", { montant, devise, nomDevise, langue }),
    comparerVersions: (reference, comparees) =>
      noyau.appeler("comparerVersions", { reference, comparees }),
    etapeSuivante: (statut, resume) => noyau.appeler("etapeSuivante", { statut, resume }),
    calculSituations: (entrees, dossier) =>
      noyau.appeler("calculSituations", { ...entrees, dossier }),
    serieSituations: (marche, dossier) => noyau.appeler("serieSituations", { ...marche, dossier }),
    coefficientRevision: (formule, situation) =>
      noyau.appeler("coefficientRevision", { formule, situation }),
    validerFormule: (formule) => noyau.appeler("validerFormule", { formule }),
    calculBudget: (entrees, couts) => noyau.appeler("calculBudget", { ...entrees, couts }),
    regleRessource: (regles, ressource) => noyau.appeler("regleRessource", { regles, ressource }),
    prixAugmentes: (ressources, regles) => noyau.appeler("prixAugmentes", { ressources, regles }),
    surcoutProjet: (entrees, regles) => noyau.appeler("surcoutProjet", { ...entrees, regles }),
    simulerHausse: (projets, ressources, parametres, regles) =>
      noyau.appeler("simulerHausse", { projets, ressources, parametres, regles }),
  };
}
