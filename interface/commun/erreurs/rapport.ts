// The report a user copies to tell what failed and where.
import type { TFunction } from "i18next";

export function rapportErreur(
  erreur: unknown,
  contexte: { t: TFunction; page: string; date: string; navigateur: string },
): string {
  const { t } = contexte;
  const lignes = [
    `${t("erreur.message")} : ${messageErreur(erreur)}`,
    `${t("erreur.page")} : ${contexte.page}`,
    `${t("erreur.date")} : ${contexte.date}`,
    `${t("erreur.navigateur")} : ${contexte.navigateur}`,
  ];
  const pile = erreur instanceof Error ? erreur.stack : undefined;
  return pile ? `${lignes.join("\n")}\n\n${pile}` : lignes.join("\n");
}

export function messageErreur(erreur: unknown): string {
  if (erreur instanceof Error) return erreur.message;
  return String(erreur);
}
