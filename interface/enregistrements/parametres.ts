// The company settings: identity, default K, rounding, VAT, currency and the checks' thresholds.
import type { Carte } from "./carte";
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
