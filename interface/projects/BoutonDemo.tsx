// The "Projet de démonstration" button: asks first, generates the project and opens its overview.
import { useNavigate } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import { confirmer } from "../commun/confirmation/confirmation";
import { genererDemo } from "./demonstration";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "./edition";

export function BoutonDemo() {
  const { t } = useTranslation();
  const naviguer = useNavigate();
  // a reader's project would never be saved
  const ecriture = useEcriturePermise();
  const generer = async () => {
    const oui = await confirmer({
      titre: t("demo.titre"),
      message: t("demo.message"),
      note: t("demo.note"),
      confirmer: t("demo.generer"),
      ton: "normal",
    });
    if (!oui) return;
    const { affaireId } = genererDemo(t("demo.nom"));
    await naviguer({
      to: "/affaires/$affaireId/$section",
      params: { affaireId, section: "apercu" },
    });
  };
  return (
    <button
      type="button"
      className="bouton"
      disabled={!ecriture}
      data-infobulle={t(ecriture ? "demo.aide" : CLE_LECTURE_SEULE)}
      onClick={() => {
        void generer();
      }}
    >
      {t("demo.bouton")}
    </button>
  );
}
