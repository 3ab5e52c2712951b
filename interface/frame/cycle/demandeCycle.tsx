// The confirmation asked before a lifecycle action, with the warnings of a tender submission.
import type { TFunction } from "i18next";
import type { DemandeConfirmation } from "../../commun/confirmation/confirmation";
import "./cycle.css";

export interface ActionDemandee {
  action: string;
  /** Effect on the project's prices. */
  prix?: "figer" | "liberer" | undefined;
}

/** What a tender submission leaves to check. */
export interface EtatRemise {
  /** Formatted bill-of-quantities total, when there is one. */
  total?: string;
  /** Items without an amount, when the bill of quantities exists. */
  incomplets?: number;
  sansDqe: boolean;
  installationVide: boolean;
  prixAnciens: number;
  /** Items with checks to review. */
  diagnostics: readonly string[];
}

const DIAGNOSTICS_MONTRES = 8;

function avertissementsRemise(t: TFunction, etat: EtatRemise): string[] {
  const { incomplets = 0, prixAnciens, diagnostics } = etat;
  const listeDiagnostics = diagnostics.slice(0, DIAGNOSTICS_MONTRES).join(", ");
  return [
    ...(!etat.sansDqe && incomplets > 0 ? [t("cycle.incomplet", { count: incomplets })] : []),
    ...(etat.sansDqe ? [t("cycle.sansDqe")] : []),
    ...(etat.installationVide ? [t("cycle.installationVide")] : []),
    ...(prixAnciens > 0 ? [t("cycle.prixAnciens", { count: prixAnciens })] : []),
    ...(diagnostics.length > 0
      ? [`${t("cycle.diagnostics", { count: diagnostics.length })} ${listeDiagnostics}`]
      : []),
  ];
}

/** Title, message and note of the action; a submission given its state adds its warnings (the
 * banner's action gives none). */
export function demandeCycle(
  t: TFunction,
  { action, prix }: ActionDemandee,
  remise?: EtatRemise,
): DemandeConfirmation {
  const cle = `cycle.messages.${action}${prix === "liberer" ? "Liberer" : ""}`;
  const total = action === "remettre" ? (remise?.total ?? "—") : "—";
  const avertissements = action === "remettre" && remise ? avertissementsRemise(t, remise) : [];
  return {
    titre: t(`cycle.titres.${action}`),
    message: (
      <>
        <p>{t(cle, { total })}</p>
        {avertissements.length > 0 && (
          <ul className="avertissements">
            {avertissements.map((texte) => (
              <li key={texte}>{texte}</li>
            ))}
          </ul>
        )}
      </>
    ),
    note: t("cycle.note"),
    ton: "normal",
    confirmer: t(`cycle.actions.${action}`),
  };
}
