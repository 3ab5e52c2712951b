// The translators a row hands to its parts, resolved once per row drawn.
import type { TFunction } from "i18next";
import { useTranslation } from "react-i18next";
import type { CodeLangue } from "../../commun/i18n/traduction";
import { useTextesFixes } from "../../commun/i18n/textesFixes";
import { formaterQuantite } from "../../valeurs/format";

export interface TextesRangee {
  readonly t: TFunction;
  /** Labels without values, remembered per language. */
  readonly texte: (cle: string) => string;
  /** A stored decimal as the language writes it. */
  readonly nombre: (valeur: string) => string;
}

export function useTextesRangee(langue: CodeLangue): TextesRangee {
  const { t } = useTranslation();
  const texte = useTextesFixes();
  return { t, texte, nombre: (valeur: string) => formaterQuantite(valeur, langue) };
}
