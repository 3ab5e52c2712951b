// The company as the documents' headings show it.
import type { IdentiteEntreprise } from "../enregistrements/parametres";
import { packPays } from "./pays";

/** The company's identifiers, address, telephone and email on one line. */
export function coordonnees(entreprise: IdentiteEntreprise): string {
  const noms = packPays(entreprise.pays, "").identifiants;
  const identifiants =
    noms.length > 0
      ? noms
          .filter((nom) => (entreprise.identifiants[nom] ?? "").trim() !== "")
          .map((nom) => `${nom} : ${(entreprise.identifiants[nom] ?? "").trim()}`)
      : [entreprise.identifiantFiscal];
  return [entreprise.adresse, entreprise.telephone, entreprise.email, ...identifiants]
    .map((partie) => partie.trim())
    .filter((partie) => partie !== "")
    .join(" · ");
}
