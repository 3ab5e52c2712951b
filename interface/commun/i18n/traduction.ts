// The translation mechanism: three tables of keys, French as the fallback, the document's
// language and direction following the chosen language.
import i18next, { type i18n } from "i18next";
import { initReactI18next } from "react-i18next";
import { CLES, ecrirePreference, lirePreference } from "../preferences";
import ar from "./ar.json";
import en from "./en.json";
import fr from "./fr.json";

export const LANGUES = [
  { code: "fr", nom: "Français", direction: "ltr" },
  { code: "en", nom: "English", direction: "ltr" },
  { code: "ar", nom: "العربية", direction: "rtl" },
] as const;

export type CodeLangue = (typeof LANGUES)[number]["code"];

export const TABLES = { fr, en, ar } as const;

export function estCodeLangue(valeur: unknown): valeur is CodeLangue {
  return LANGUES.some((langue) => langue.code === valeur);
}

/** The stored language, French when the stored value is absent, unknown or unreadable. */
export function langueEnregistree(): CodeLangue {
  const valeur = lirePreference(CLES.langue);
  return estCodeLangue(valeur) ? valeur : "fr";
}

export function directionDe(code: CodeLangue): "ltr" | "rtl" {
  return LANGUES.find((langue) => langue.code === code)?.direction ?? "ltr";
}

function appliquerAuDocument(code: CodeLangue): void {
  document.documentElement.lang = code;
  document.documentElement.dir = directionDe(code);
}

/** A separate instance for each caller (tests build their own); the page uses one. */
export async function creerTraduction(code: CodeLangue): Promise<i18n> {
  const instance = i18next.createInstance();
  await instance.use(initReactI18next).init({
    resources: {
      fr: { translation: TABLES.fr },
      en: { translation: TABLES.en },
      ar: { translation: TABLES.ar },
    },
    lng: code,
    fallbackLng: "fr",
    supportedLngs: LANGUES.map((langue) => langue.code),
    // React escapes what it draws; values are inserted as plain text.
    interpolation: { escapeValue: false },
    returnNull: false,
  });
  return instance;
}

export async function demarrerTraduction(): Promise<i18n> {
  const code = langueEnregistree();
  const instance = await creerTraduction(code);
  appliquerAuDocument(code);
  return instance;
}

/** Switches every text at once, the document's direction with them, and keeps the choice. */
export async function changerLangue(instance: i18n, code: CodeLangue): Promise<void> {
  await instance.changeLanguage(code);
  appliquerAuDocument(code);
  ecrirePreference(CLES.langue, code);
}

export function langueCourante(instance: i18n): CodeLangue {
  const code = instance.resolvedLanguage ?? instance.language;
  return estCodeLangue(code) ? code : "fr";
}
