// The DQE page's Excel button: the workbook's texts in the interface language, then the file
// offered as a download.
import type { TFunction } from "i18next";
import { telechargerClasseur } from "../../commun/classeur";
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { DocumentDqe } from "../../valeurs/chiffrage";
import { classeurDqe, type LibellesClasseur } from "./classeur";
import { mentionsPoste, nomFichierDqe, type EnteteDqe } from "./document";

export function libellesClasseur(t: TFunction, entete: EnteteDqe): LibellesClasseur {
  const colonne = (cle: string) => t(`dqe.export.colonnes.${cle}`);
  return {
    sigle: t(`dqe.export.sigles.${entete.famille}`),
    titre: t(`dqe.export.titres.${entete.famille}`),
    projet: t("dqe.export.projet"),
    client: t("dqe.export.client"),
    date: t("dqe.export.date"),
    colonnes: {
      code: colonne("code"),
      designation: colonne("designation"),
      unite: colonne("unite"),
      quantite: colonne("quantite"),
      pu: colonne("pu"),
      montant: colonne("montant"),
    },
    sousTotal: (lot) => t("dqe.export.sousTotal", { lot }),
    recapitulatif: t("dqe.export.recapitulatif"),
    totalHt: t("dqe.export.totalHt"),
    tva: (taux) => t("dqe.export.tva", { taux }),
    totalTtc: t("dqe.export.totalTtc"),
    mentions: (ligne) => mentionsPoste(ligne, t),
  };
}

/** Writes the workbook and hands it to the browser as a download. */
export async function exporterClasseur(
  t: TFunction,
  langue: CodeLangue,
  document: DocumentDqe,
  entete: EnteteDqe,
  phrase: string | null,
): Promise<void> {
  const libelles = libellesClasseur(t, entete);
  const octets = await classeurDqe({
    document,
    entete,
    libelles,
    phrase,
    droiteAGauche: langue === "ar",
  });
  telechargerClasseur(octets, nomFichierDqe(libelles.sigle, entete.projet));
}
