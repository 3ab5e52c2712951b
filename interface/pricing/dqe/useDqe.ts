// A project's bill of quantities as the views show and export it: the document computed by the
// core, the amount in words, and the workbook download.
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { ARBRE_VIDE } from "../../enregistrements/metre";
import { langueCourante } from "../../commun/i18n/traduction";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { useMetre } from "../../takeoff/metre";
import { parametresDe, useParametres } from "../parametres";
import { documentProjet, enteteDqe, phraseMontant } from "./document";
import { exporterClasseur } from "./export";
import { noyauDqe } from "./noyau";

export function useDqe(affaire: Affaire, figures: FiguresProjet | undefined) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const metre = useMetre((etat) => etat.metres[affaire.id] ?? ARBRE_VIDE);
  const parametres = useParametres((etat) => etat);
  const document = useMemo(() => documentProjet(noyauDqe, metre, figures), [metre, figures]);
  const [exportEnCours, setExportEnCours] = useState(false);
  const devise = figures?.devise ?? "";
  const phrase = document ? phraseMontant(noyauDqe, t, document.totalTtc, devise, langue) : null;

  /** Writes the workbook in the interface language and offers it as a download. */
  const exporter = async () => {
    if (!document) return;
    setExportEnCours(true);
    try {
      const entete = enteteDqe(affaire, parametresDe(parametres), devise, langue, new Date());
      await exporterClasseur(t, langue, document, entete, phrase);
    } finally {
      setExportEnCours(false);
    }
  };

  return { metre, parametres, document, devise, phrase, exporter, exportEnCours };
}
