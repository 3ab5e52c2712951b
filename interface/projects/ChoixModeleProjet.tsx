// The template section of the project form: the trade templates, the company's own templates
// and, for the technical trades, which trades to set up.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useModeles } from "./modeles";
import type { ChoixModele } from "./creation";
import {
  AUTRES_MODELES,
  CORPS_ETAT,
  MODELES_PRINCIPAUX,
  type CleModele,
  type CorpsEtat,
} from "./modelesMetier";

const CORPS = Object.keys(CORPS_ETAT) as CorpsEtat[];

function CarteModele(props: { nom: string; aide?: string; choisie: boolean; choisir: () => void }) {
  return (
    <label className={props.choisie ? "carte-modele carte-modele-choisie" : "carte-modele"}>
      <input type="radio" name="modele" checked={props.choisie} onChange={props.choisir} />
      <span className="carte-modele-nom">{props.nom}</span>
      {props.aide && <span className="carte-modele-aide">{props.aide}</span>}
    </label>
  );
}

export function ChoixModeleProjet({
  choix,
  changer,
}: {
  choix: ChoixModele;
  changer: (choix: ChoixModele) => void;
}) {
  const { t } = useTranslation();
  const modelesEntreprise = useModeles((etat) => etat.modeles);
  const [corps, setCorps] = useState<ReadonlySet<CorpsEtat>>(
    choix.type === "metier" ? choix.corps : new Set(),
  );
  const autreChoisi =
    choix.type === "metier" && (AUTRES_MODELES as readonly CleModele[]).includes(choix.cle);
  const [autres, setAutres] = useState(autreChoisi);

  const carteMetier = (cle: CleModele) => (
    <CarteModele
      key={cle}
      nom={t(`modelesProjet.modeles.${cle}.nom`)}
      aide={t(`modelesProjet.modeles.${cle}.aide`)}
      choisie={choix.type === "metier" && choix.cle === cle}
      choisir={() => {
        changer({ type: "metier", cle, corps });
      }}
    />
  );

  const cocher = (corpsEtat: CorpsEtat, coche: boolean) => {
    const suivant = new Set(corps);
    if (coche) suivant.add(corpsEtat);
    else suivant.delete(corpsEtat);
    setCorps(suivant);
    changer({ type: "metier", cle: "techniques", corps: suivant });
  };

  return (
    <fieldset className="choix-modele">
      <legend>{t("modelesProjet.titre")}</legend>
      <div className="cartes-modeles">{MODELES_PRINCIPAUX.map(carteMetier)}</div>
      <button
        type="button"
        className="lien"
        aria-expanded={autres || autreChoisi}
        onClick={() => {
          setAutres(!autres);
        }}
      >
        {t("modelesProjet.autres")}
      </button>
      {(autres || autreChoisi) && (
        <>
          <p className="avis-modele">{t("modelesProjet.aRelire")}</p>
          <div className="cartes-modeles">{AUTRES_MODELES.map(carteMetier)}</div>
        </>
      )}
      {modelesEntreprise.length > 0 && (
        <div role="group" aria-label={t("modelesProjet.entreprise.groupe")}>
          <p className="choix-modele-groupe">{t("modelesProjet.entreprise.groupe")}</p>
          <div className="cartes-modeles">
            {modelesEntreprise.map((modele) => (
              <CarteModele
                key={modele.id}
                nom={modele.nom}
                choisie={choix.type === "entreprise" && choix.id === modele.id}
                choisir={() => {
                  changer({ type: "entreprise", id: modele.id });
                }}
              />
            ))}
          </div>
        </div>
      )}
      {choix.type === "metier" && choix.cle === "techniques" && (
        <fieldset className="corps-etat">
          <legend>{t("modelesProjet.corps")}</legend>
          {CORPS.map((corpsEtat) => (
            <label key={corpsEtat} className="case">
              <input
                type="checkbox"
                checked={corps.has(corpsEtat)}
                onChange={(e) => {
                  cocher(corpsEtat, e.target.checked);
                }}
              />
              {t(`modelesProjet.lots.${corpsEtat}`)}
            </label>
          ))}
          {corps.size === 0 && (
            <p className="champ-erreur" role="alert">
              {t("modelesProjet.corpsRequis")}
            </p>
          )}
        </fieldset>
      )}
      <p className="champ-aide">{t("modelesProjet.aide")}</p>
    </fieldset>
  );
}
