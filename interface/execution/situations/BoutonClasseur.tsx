// The claim's Excel button: the workbook written in the interface language, then offered as a
// download.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { telechargerClasseur } from "../../commun/classeur";
import { langueCourante } from "../../commun/i18n/traduction";
import type { Affaire } from "../../enregistrements/affaire";
import type { IdentiteEntreprise } from "../../enregistrements/parametres";
import { classeurSituation } from "./classeur";
import type { DocumentSituation } from "./document";
import { enteteSituation, libellesClasseur, nomFichierSituation } from "./entete";

interface ProprietesBouton {
  readonly affaire: Affaire;
  readonly entreprise: IdentiteEntreprise;
  readonly document: DocumentSituation | undefined;
  readonly devise: string;
}

export function BoutonClasseur({ affaire, entreprise, document, devise }: ProprietesBouton) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const [enCours, setEnCours] = useState(false);
  const exporter = async (contenu: DocumentSituation) => {
    setEnCours(true);
    try {
      const entete = enteteSituation(t, langue, affaire, entreprise, contenu, devise);
      const libelles = libellesClasseur(t, entete, contenu);
      const octets = await classeurSituation(contenu, libelles, langue === "ar");
      telechargerClasseur(octets, nomFichierSituation(libelles, affaire.nom));
    } finally {
      setEnCours(false);
    }
  };
  return (
    <button
      type="button"
      className="bouton"
      disabled={!document || enCours}
      data-infobulle={t("situations.document.aideExcel")}
      onClick={() => {
        if (document) void exporter(document);
      }}
    >
      {t("situations.document.excel")}
    </button>
  );
}
