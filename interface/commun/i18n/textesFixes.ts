// Labels without values, translated once per language: a grid redraws the same tooltips and
// headers at every edit, and each call to the translator resolves its key again.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import type { i18n } from "i18next";

const retenus = new WeakMap<i18n, Map<string, string>>();

/** The translator for keys that take no values, remembering each text. */
export function useTextesFixes(): (cle: string) => string {
  const { t, i18n: instance } = useTranslation();
  return useMemo(() => {
    let textes = retenus.get(instance);
    if (!textes) {
      textes = new Map();
      retenus.set(instance, textes);
    }
    const memoire = textes;
    const langue = instance.language;
    return (cle: string) => {
      const complete = `${langue}:${cle}`;
      let texte = memoire.get(complete);
      if (texte === undefined) {
        texte = t(cle);
        memoire.set(complete, texte);
      }
      return texte;
    };
  }, [t, instance]);
}
