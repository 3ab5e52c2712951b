// The reference project of the calculation benchmark, generated deterministically: at scale 1,
// 5,000 items with 50,000 take-off lines under lots four deep, 1,000 assemblies and 5,000
// resources priced in one library; scale n multiplies every count by n.

const NATURES = ["materiau", "main_oeuvre", "materiel", "sous_traitance"];
const UNITES = ["m²", "m³", "ml", "u", "kg"];

// A small deterministic generator (mulberry32): the same project on every machine and run.
function alea(graine: number): () => number {
  let etat = graine >>> 0;
  return () => {
    etat = (etat + 0x6d2b79f5) >>> 0;
    let t = etat;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** The records of `calculProjet`'s input, as plain JSON. */
export function projetReference(echelle = 1) {
  const hasard = alea(20250701 + echelle);
  const entier = (n: number) => Math.floor(hasard() * n);
  const decimal = (max: number, decimales: number) =>
    (hasard() * max).toFixed(decimales).replace(/\.?0+$/, "");
  const nbRessources = 5000 * echelle;
  const nbOuvrages = 1000 * echelle;

  const ressources: Record<string, object> = {};
  const ordreRessources: string[] = [];
  const prix: Record<string, object> = {};
  for (let i = 0; i < nbRessources; i++) {
    const id = `r${i}`;
    const nature = NATURES[i % NATURES.length] ?? "materiau";
    ressources[id] = {
      id,
      code: `R-${i}`,
      designation: `Ressource ${i}`,
      unite: nature === "main_oeuvre" ? "h" : (UNITES[i % UNITES.length] ?? "u"),
      nature,
    };
    ordreRessources.push(id);
    const jour = String(1 + (i % 28)).padStart(2, "0");
    prix[id] = { valeur: decimal(50000, 2), majLe: `2025-0${1 + (i % 9)}-${jour}T08:00:00.000Z` };
  }
  const composition = (prefixe: string) =>
    Array.from({ length: 4 + entier(5) }, (_, j) => ({
      id: `${prefixe}-${j}`,
      ressourceId: `r${entier(nbRessources)}`,
      quantite: decimal(10, 3),
      perte: j % 3 === 0 ? "5" : "",
    }));
  const ouvrages: Record<string, object> = {};
  const ordreOuvrages: string[] = [];
  for (let i = 0; i < nbOuvrages; i++) {
    const id = `o${i}`;
    ouvrages[id] = {
      id,
      code: `OUV-${i}`,
      designation: `Ouvrage ${i}`,
      unite: UNITES[i % UNITES.length] ?? "u",
      lignes: composition(id),
    };
    ordreOuvrages.push(id);
  }

  const noeuds: Record<string, object> = {};
  const enfants: Record<string, string[]> = { racine: [] };
  const postes: Record<string, object> = {};
  const enfantsDe = (id: string) => (enfants[id] ??= []);
  let nbPostes = 0;
  const ajouterPoste = (parent: string, code: string) => {
    const id = `p${nbPostes++}`;
    const unite = UNITES[nbPostes % UNITES.length] ?? "u";
    noeuds[id] = {
      id,
      parent,
      type: "poste",
      code,
      designation: `Poste ${id}`,
      unite,
      quantiteSaisie: "",
    };
    enfantsDe(parent).push(id);
    for (let j = 0; j < 10; j++) {
      const ligne = `${id}-l${j}`;
      // Every fourth line is a formula, the last one a small deduction.
      const formule = j % 4 === 3;
      noeuds[ligne] = {
        id: ligne,
        parent: id,
        type: "ligne",
        designation: `Niveau ${j}`,
        deduction: j === 9,
        nombre: j % 2 === 0 ? String(1 + entier(4)) : "",
        longueur: formule ? "" : decimal(20, 2),
        largeur: formule ? "" : decimal(10, 2),
        hauteur: formule ? "" : decimal(4, 2),
        formule: formule
          ? `${decimal(10, 2)}*(${decimal(5, 2)}+${decimal(3, 2)})`
          : j === 9
            ? "0,01"
            : "",
      };
      enfantsDe(id).push(ligne);
    }
    const tirage = nbPostes % 5;
    postes[id] =
      tirage < 3
        ? {
            source: "ouvrage",
            ouvrageId: `o${entier(nbOuvrages)}`,
            composition: null,
            debourse: "",
            benefice: "",
          }
        : tirage === 3
          ? {
              source: "ouvrage",
              ouvrageId: null,
              composition: composition(id),
              debourse: "",
              benefice: "",
            }
          : {
              source: "direct",
              ouvrageId: null,
              composition: null,
              debourse: decimal(90000, 2),
              benefice: "",
            };
  };
  // Lots four deep: 10 × 5 × 5 × (4 × scale) lots at the last level, 5 items each.
  const ajouterLot = (parent: string, code: string, profondeur: number) => {
    const id = `L${code}`;
    noeuds[id] = { id, parent, type: "lot", code, designation: `Lot ${code}` };
    enfantsDe(parent).push(id);
    enfantsDe(id);
    const largeur = [5, 5, 4 * echelle, 5][profondeur] ?? 0;
    for (let i = 1; i <= largeur; i++) {
      if (profondeur < 3) ajouterLot(id, `${code}.${i}`, profondeur + 1);
      else ajouterPoste(id, `${code}.${i}`);
    }
  };
  for (let i = 1; i <= 10; i++) ajouterLot("racine", String(i), 0);

  return {
    affaire: { id: "bench", statut: "brouillon", devise: "XOF" },
    metre: { noeuds, enfants },
    prix: { k: {}, kParNature: {}, beneficeLots: { L1: "8", "L2.3": "6" }, postes },
    ressources: {
      ressources,
      ordreRessources,
      bibliotheques: {
        b: { id: "b", nom: "Abidjan", zone: "Abidjan", devise: "XOF", periode: "2025", prix },
      },
      ordreBibliotheques: ["b"],
      ouvrages,
      ordreOuvrages,
      bibliothequeActive: "b",
      affectations: {},
      surcharges: {},
    },
    parametres: { majorationMateriaux: "5", chargesSociales: "12" },
    maintenant: "2025-09-01T12:00:00.000Z",
  };
}
