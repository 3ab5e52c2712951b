// The company settings: identity, default K, rounding, VAT, currency and the checks' thresholds.
import type { Carte } from "./carte";
import { carte, decimal, objet, parmi, texte, type Lecteur } from "./lecture";
import type { Arrondi, PourcentsK } from "./prix";

export interface IdentiteEntreprise {
  readonly pays: string;
  readonly identifiants: Carte<string>;
  readonly nom: string;
  readonly adresse: string;
  readonly telephone: string;
  readonly email: string;
  readonly identifiantFiscal: string;
}

export interface ParametresEntreprise {
  readonly entreprise: IdentiteEntreprise;
  readonly k: PourcentsK;
  readonly majorationMateriaux: string;
  readonly chargesSociales: string;
  readonly heuresParJour: string;
  readonly comptabilite: { readonly fraisGenerauxAnnuels: string; readonly caPrevu: string };
  readonly arrondi: Arrondi;
  readonly tva: string;
  readonly devise: string;
  readonly diagnostics: { readonly margeMin: string; readonly partMainOeuvreMax: string };
}

export const PARAMETRES_DEFAUT: ParametresEntreprise = {
  entreprise: {
    pays: "CI",
    identifiants: {},
    nom: "",
    adresse: "",
    telephone: "",
    email: "",
    identifiantFiscal: "",
  },
  k: {
    fraisChantier: "10",
    fraisGeneraux: "12",
    fraisAdministratifs: "0",
    aleas: "3",
    benefice: "10",
  },
  majorationMateriaux: "0",
  chargesSociales: "0",
  heuresParJour: "8",
  comptabilite: { fraisGenerauxAnnuels: "", caPrevu: "" },
  arrondi: { pas: "1", sens: "proche" },
  tva: "18",
  devise: "XOF",
  diagnostics: { margeMin: "5", partMainOeuvreMax: "80" },
};

/** Each field a text read by `lire`, its default the one given. */
function champsTextes(
  defauts: Readonly<Record<string, string>>,
  lire: (defaut: string) => Lecteur<string>,
): Record<string, Lecteur<string>> {
  return Object.fromEntries(
    Object.entries(defauts).map(([champ, defaut]) => [champ, lire(defaut)]),
  );
}

const D = PARAMETRES_DEFAUT;

/** The company settings over their defaults: each field that cannot be read takes its default. */
export const lireParametres: Lecteur<ParametresEntreprise> = objet<ParametresEntreprise>(
  {
    entreprise: objet(
      {
        pays: texte(D.entreprise.pays),
        identifiants: carte(texte()),
        ...champsTextes(
          {
            nom: D.entreprise.nom,
            adresse: D.entreprise.adresse,
            telephone: D.entreprise.telephone,
            email: D.entreprise.email,
            identifiantFiscal: D.entreprise.identifiantFiscal,
          },
          texte,
        ),
      },
      () => D.entreprise,
    ),
    k: objet(champsTextes({ ...D.k }, decimal), () => D.k),
    majorationMateriaux: decimal(D.majorationMateriaux),
    chargesSociales: decimal(D.chargesSociales),
    heuresParJour: decimal(D.heuresParJour),
    comptabilite: objet(champsTextes(D.comptabilite, decimal), () => D.comptabilite),
    arrondi: objet(
      {
        pas: decimal(D.arrondi.pas),
        sens: parmi<Arrondi["sens"]>(["proche", "superieur"], "proche"),
      },
      () => D.arrondi,
    ),
    tva: decimal(D.tva),
    devise: texte(D.devise),
    diagnostics: objet(champsTextes(D.diagnostics, decimal), () => D.diagnostics),
  },
  () => D,
);
