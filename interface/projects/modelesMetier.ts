// The trade templates: the lot structure a new project's take-off starts from, and its expansion
// into a take-off tree. Lot designations are translated at creation time.
import { inserer } from "../takeoff/arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre, type Lot } from "../enregistrements/metre";

export type Numerotation = "entiers" | "centaines";

export interface LotModele {
  readonly cle: string;
  readonly code?: string;
  readonly sousLots?: readonly string[];
}

export interface ModeleMetier {
  readonly numerotation: Numerotation;
  readonly installation: string;
  readonly codeInstallation?: string;
  readonly lots: readonly LotModele[];
}

export const MODELES_PRINCIPAUX = [
  "batiment",
  "route",
  "assainissement",
  "techniques",
  "vide",
] as const;

export const AUTRES_MODELES = [
  "metallique",
  "ouvrageArt",
  "eauPotable",
  "electrification",
  "hydroAgricole",
  "rehabilitation",
] as const;

export type CleModele = (typeof MODELES_PRINCIPAUX)[number] | (typeof AUTRES_MODELES)[number];

/** The trades of `techniques`, in the order their lots are numbered, with their sub-lots. */
export const CORPS_ETAT = {
  plomberie: ["alimentationEau", "evacuations", "appareilsSanitaires", "eauChaude"],
  electriciteCourantsForts: [
    "branchementComptage",
    "tableaux",
    "distribution",
    "appareillage",
    "eclairage",
    "priseTerre",
  ],
  courantsFaibles: [
    "fournitures",
    "mainOeuvre",
    "genieCivil",
    "cablage",
    "raccordement",
    "miseEnService",
  ],
  climatisation: ["equipements", "reseauxFrigorifiques", "gaines", "regulation", "miseEnService"],
  incendie: ["detection", "extinction", "desenfumage"],
} as const satisfies Record<string, readonly string[]>;

export type CorpsEtat = keyof typeof CORPS_ETAT;

const lots = (...cles: string[]): LotModele[] => cles.map((cle) => ({ cle }));
const codes = (...paires: [string, string][]): LotModele[] =>
  paires.map(([cle, code]) => ({ cle, code }));

const LOTS_BATIMENT: readonly LotModele[] = [
  { cle: "assainissementVrd" },
  {
    cle: "grosOeuvre",
    sousLots: ["fondations", "elevations", "planchers", "escaliers", "maconnerie", "enduits"],
  },
  ...lots(
    "etancheite",
    "charpenteCouverture",
    "menuiserieAlu",
    "menuiserieBois",
    "ferronnerie",
    "fauxPlafonds",
    "revetementsDurs",
    "peinture",
    "plomberie",
    "electricite",
    "climatisation",
    "amenagementsExterieurs",
    "cloture",
  ),
];

const MODELES: Readonly<Record<Exclude<CleModele, "techniques">, ModeleMetier>> = {
  batiment: {
    numerotation: "entiers",
    installation: "installationGeneralites",
    lots: LOTS_BATIMENT,
  },
  route: {
    numerotation: "centaines",
    installation: "installation",
    lots: lots(
      "degagementEmprises",
      "terrassementsGeneraux",
      "chaussee",
      "assainissementDrainage",
      "ouvragesArt",
      "signalisation",
      "environnement",
      "travauxConnexes",
    ),
  },
  assainissement: {
    numerotation: "entiers",
    installation: "installation",
    lots: lots(
      "terrassementsTranchees",
      "canalisations",
      "regards",
      "caniveauxDalots",
      "stationsPompage",
      "branchements",
      "essaisInspection",
      "refectionChaussees",
    ),
  },
  vide: { numerotation: "entiers", installation: "installation", lots: [] },
  metallique: {
    numerotation: "entiers",
    installation: "installationGeneralites",
    lots: lots(
      "terrassementsVrd",
      "fondationsDallage",
      "charpenteMetallique",
      "couvertureBardage",
      "menuiseriesIndustrielles",
      "electricite",
      "plomberieIncendie",
      "peintureAnticorrosion",
    ),
  },
  ouvrageArt: {
    numerotation: "entiers",
    installation: "installation",
    codeInstallation: "A",
    lots: codes(
      ["travauxPreparatoires", "B"],
      ["genieCivilReseaux", "C"],
      ["terrassementsGeneraux", "D"],
      ["prixGenerauxOa", "E1"],
      ["terrassementsOuvrage", "E2"],
      ["ouvragesProvisoires", "E3"],
      ["fondationsProfondes", "E4"],
      ["coffrages", "E5"],
      ["betons", "E6"],
      ["armaturesPrecontrainte", "E7"],
      ["equipementsSuperstructures", "E8"],
      ["assainissementDrainage", "F"],
      ["chaussee", "G"],
      ["signalisation", "H"],
      ["revetementsMobilier", "I"],
      ["eclairagePublic", "J"],
      ["environnement", "K"],
    ),
  },
  eauPotable: {
    numerotation: "entiers",
    installation: "installationEtudes",
    lots: lots(
      "forages",
      "pompageEnergie",
      "conduiteAdduction",
      "reservoir",
      "reseauDistribution",
      "branchementsBornes",
      "essaisDesinfection",
    ),
  },
  electrification: {
    numerotation: "entiers",
    installation: "installationEtudes",
    lots: lots(
      "reseauHta",
      "postesHtaBt",
      "reseauBt",
      "branchementComptage",
      "eclairagePublic",
      "miseEnService",
    ),
  },
  hydroAgricole: {
    numerotation: "centaines",
    installation: "generalitesHydro",
    codeInstallation: "100",
    lots: codes(
      ["terrassementsGeneraux", "200"],
      ["ouvragesBetonMaconnerie", "300"],
      ["busesTuyauterie", "400"],
      ["ouvragesBois", "500"],
      ["accessoiresVannes", "600"],
      ["pistesAcces", "700"],
    ),
  },
  rehabilitation: {
    numerotation: "entiers",
    installation: "installationGeneralites",
    lots: [{ cle: "demolitionsDeposes" }, ...LOTS_BATIMENT],
  },
};

/** The template of that key; for `techniques`, the ticked trades in their fixed order. */
export function modeleMetier(cle: CleModele, corps: ReadonlySet<CorpsEtat>): ModeleMetier {
  if (cle !== "techniques") return MODELES[cle];
  const coches = (Object.keys(CORPS_ETAT) as CorpsEtat[]).filter((corpsEtat) =>
    corps.has(corpsEtat),
  );
  return {
    numerotation: "entiers",
    installation: "installation",
    lots: coches.map((corpsEtat) => ({ cle: corpsEtat, sousLots: CORPS_ETAT[corpsEtat] })),
  };
}

function numero(rang: number, numerotation: Numerotation): string {
  return numerotation === "entiers" ? String(rang) : String(rang * 100).padStart(3, "0");
}

/** The take-off the template starts a project with; never fails. */
export function arbreDepuisModeleMetier(
  modele: ModeleMetier,
  designation: (cle: string) => string,
  nouvelId: () => string,
): ArbreMetre {
  let arbre = ARBRE_VIDE;
  const ajouterLot = (parent: string, code: string, cle: string, installation = false) => {
    const lot: Lot = {
      id: nouvelId(),
      parent,
      type: "lot",
      code,
      designation: designation(cle),
      ...(installation ? { installation } : {}),
    };
    arbre = inserer(arbre, lot, arbre.enfants[parent]?.length ?? 0);
    return lot.id;
  };
  const codeInstallation = modele.codeInstallation ?? numero(0, modele.numerotation);
  ajouterLot(RACINE, codeInstallation, modele.installation, true);
  modele.lots.forEach((lot, index) => {
    const code = lot.code ?? numero(index + 1, modele.numerotation);
    const id = ajouterLot(RACINE, code, lot.cle);
    lot.sousLots?.forEach((sousLot, rang) => ajouterLot(id, `${code}.${rang + 1}`, sousLot));
  });
  return arbre;
}
