// The DQE page's VAT rate: the frozen rate while prices are frozen, else the project's own rate
// or, empty, the company's as placeholder. Committing sets the project's rate (empty removes it).
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../commun/i18n/traduction";
import { formaterNombre } from "../../valeurs/format";
import { usePrix } from "../prix";
import { lireChampNombre, texteChamp, type ErreurChamp } from "../reglages";
import { noyauDqe } from "./noyau";
import { definirTva } from "../changements";

export function ChampTva({
  affaireId,
  modifiable,
  tvaEntreprise,
}: {
  affaireId: string;
  modifiable: boolean;
  tvaEntreprise: string;
}) {
  const { t, i18n } = useTranslation();
  const prix = usePrix((etat) => etat.projets[affaireId]);
  const fige = prix?.gel?.tva;
  const propre = prix?.tva ?? "";
  const [saisie, setSaisie] = useState<string | null>(null);
  const [erreur, setErreur] = useState<ErreurChamp | null>(null);
  const enregistrer = (tva: string) => {
    usePrix
      .getState()
      .appliquer(affaireId, (record) => definirTva(record, tva === "" ? null : tva));
  };
  const valider = () => {
    if (saisie === null) return;
    const lu = lireChampNombre(saisie, "positif", noyauDqe);
    if ("erreur" in lu) {
      setErreur(lu.erreur);
      return;
    }
    setErreur(null);
    setSaisie(null);
    enregistrer(lu.valeur);
  };
  const desactive = !modifiable || fige !== undefined;
  return (
    <div className="champ champ-tva-dqe" data-infobulle={t("dqe.aides.tva")}>
      <label htmlFor="tva-dqe">{t("dqe.tauxTva")}</label>
      <span className="saisie-tva-dqe">
        <input
          id="tva-dqe"
          inputMode="decimal"
          value={saisie ?? texteChamp(fige ?? propre)}
          placeholder={texteChamp(tvaEntreprise)}
          disabled={desactive}
          aria-invalid={erreur !== null}
          onChange={(evenement) => {
            setSaisie(evenement.target.value);
          }}
          onBlur={valider}
          onKeyDown={(evenement) => {
            if (evenement.key === "Enter") valider();
          }}
        />
        %
      </span>
      {erreur !== null && (
        <span className="erreur-tva-dqe" role="alert">
          {t(erreur)}
        </span>
      )}
      {propre !== "" && !desactive && (
        <button
          type="button"
          className="lien"
          onClick={() => {
            setSaisie(null);
            setErreur(null);
            enregistrer("");
          }}
        >
          {t("dqe.revenirTva", {
            taux: formaterNombre(tvaEntreprise, langueCourante(i18n), 3),
          })}
        </button>
      )}
    </div>
  );
}
