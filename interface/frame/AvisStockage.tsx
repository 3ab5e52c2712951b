// Told once, when the browser's storage fails: the application goes on from memory.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { CLE_MESSAGE_DEFAILLANCE, stockage } from "../store/stockage";
import "./avisStockage.css";

export function AvisStockage() {
  const { t } = useTranslation();
  const defaillance = useStore(stockage.etat, (etat) => etat.defaillance);
  const [lu, setLu] = useState(false);
  if (!defaillance || lu) return null;
  return (
    <div className="avis-stockage" role="alert">
      <span>{t(CLE_MESSAGE_DEFAILLANCE)}</span>
      <button
        type="button"
        className="bouton bouton-petit"
        onClick={() => {
          setLu(true);
        }}
      >
        {t("stockage.compris")}
      </button>
    </div>
  );
}
