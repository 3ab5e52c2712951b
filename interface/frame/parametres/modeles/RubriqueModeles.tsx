// The company templates area: the saved templates with their counts, and saving a new one from
// a project's take-off.
import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { parModification, useAffaires } from "../../../projects/affaires";
import { comptesModele, modeleDepuisMetre } from "../../../projects/modelesEntreprise";
import { useMetre } from "../../../takeoff/metre";
import { useModeles } from "../../../projects/modeles";
import { enfantsDe } from "../../../takeoff/arbre";
import { RACINE } from "../../../enregistrements/metre";
import "./modeles.css";

function ListeModeles() {
  const { t } = useTranslation();
  const modeles = useModeles((etat) => etat.modeles);
  const supprimer = useModeles((etat) => etat.supprimer);
  if (modeles.length === 0)
    return <p className="texte-secondaire">{t("modelesProjet.entreprise.aucun")}</p>;
  return (
    <ul className="liste-modeles">
      {modeles.map((modele) => (
        <li key={modele.id}>
          <span className="liste-modeles-nom">
            <bdi>{modele.nom}</bdi>
          </span>
          <span className="texte-secondaire">
            {t("modelesProjet.entreprise.compte", comptesModele(modele))}
          </span>
          <button
            type="button"
            className="bouton bouton-petit"
            aria-label={`${t("modelesProjet.entreprise.supprimer")} : ${modele.nom}`}
            onClick={() => {
              supprimer(modele.id);
            }}
          >
            {t("modelesProjet.entreprise.supprimer")}
          </button>
        </li>
      ))}
    </ul>
  );
}

export function RubriqueModeles() {
  const { t } = useTranslation();
  const affaires = parModification(useAffaires((etat) => etat.affaires));
  const metres = useMetre((etat) => etat.metres);
  const ajouter = useModeles((etat) => etat.ajouter);
  const [source, setSource] = useState("");
  const [nom, setNom] = useState("");
  const [avecPostes, setAvecPostes] = useState(true);
  const id = useId();
  const arbreSource = metres[source];
  const possible = arbreSource !== undefined && nom.trim() !== "";

  const enregistrer = () => {
    if (!arbreSource || nom.trim() === "") return;
    ajouter(
      modeleDepuisMetre(arbreSource, {
        id: crypto.randomUUID(),
        nom,
        creeLe: new Date().toISOString(),
        avecPostes,
      }),
    );
    setNom("");
  };

  return (
    <div className="rubrique-modeles">
      <h3>{t("modelesProjet.entreprise.titre")}</h3>
      <p className="texte-secondaire">{t("modelesProjet.entreprise.texte")}</p>
      <ListeModeles />
      <form
        className="nouveau-modele"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          enregistrer();
        }}
      >
        <div className="champ">
          <label htmlFor={`${id}-affaire`}>{t("modelesProjet.entreprise.affaire")}</label>
          <select
            id={`${id}-affaire`}
            value={source}
            onChange={(e) => {
              setSource(e.target.value);
            }}
          >
            <option value="">—</option>
            {affaires.map((affaire) => {
              const arbre = metres[affaire.id];
              const vide = !arbre || enfantsDe(arbre, RACINE).length === 0;
              return (
                <option key={affaire.id} value={affaire.id} disabled={vide}>
                  {affaire.nom}
                </option>
              );
            })}
          </select>
        </div>
        <div className="champ">
          <label htmlFor={`${id}-nom`}>{t("modelesProjet.entreprise.nom")}</label>
          <input
            id={`${id}-nom`}
            value={nom}
            onChange={(e) => {
              setNom(e.target.value);
            }}
          />
        </div>
        <label className="case">
          <input
            type="checkbox"
            checked={avecPostes}
            onChange={(e) => {
              setAvecPostes(e.target.checked);
            }}
          />
          {t("modelesProjet.entreprise.avecPostes")}
        </label>
        <button type="submit" className="bouton bouton-principal" disabled={!possible}>
          {t("modelesProjet.entreprise.enregistrer")}
        </button>
      </form>
    </div>
  );
}
