// The automatic linking dialog: the items still to be priced with the assemblies the core finds
// closest, safe ones ticked; the ticked choices are linked in one change of the pricing record.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { ARBRE_VIDE } from "../../enregistrements/metre";
import { PRIX_PROJET_VIDE } from "../../enregistrements/prix";
import { useNoyau } from "../../resources/noyauPage";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import { usePrix } from "../prix";
import { lierOuvrages } from "./liaison";
import { libelleCandidat, lignesLiaison, type LigneLiaison } from "./propositions";
import "./liaison.css";

export interface ProprietesDialogueLiaison {
  readonly affaireId: string;
  /** False while the project is not editable: nothing can be applied. */
  readonly modifiable: boolean;
  readonly fermer: () => void;
}

interface Choix {
  readonly ouvrageId: string;
  readonly coche: boolean;
}

const choixInitiaux = (lignes: readonly LigneLiaison[]) =>
  Object.fromEntries(
    lignes.map((l): [string, Choix] => [l.poste.id, { ouvrageId: l.propose ?? "", coche: l.sur }]),
  );

export function DialogueLiaison({ affaireId, modifiable, fermer }: ProprietesDialogueLiaison) {
  const { t } = useTranslation();
  const noyau = useNoyau();
  const dialogue = useRef<HTMLDialogElement>(null);
  // computed once per opening, from the records as they are then
  const [lignes] = useState(() =>
    lignesLiaison(
      noyau,
      useMetre.getState().metres[affaireId] ?? ARBRE_VIDE,
      usePrix.getState().projets[affaireId] ?? PRIX_PROJET_VIDE,
      useRessources.getState().etat,
    ),
  );
  const [choix, setChoix] = useState(() => choixInitiaux(lignes));

  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const liens = lignes.flatMap(({ poste }) => {
    const retenu = choix[poste.id];
    return retenu?.coche && retenu.ouvrageId !== ""
      ? [{ posteId: poste.id, ouvrageId: retenu.ouvrageId }]
      : [];
  });
  const changer = (posteId: string, suivant: Choix) => {
    setChoix((courants) => ({ ...courants, [posteId]: suivant }));
  };
  const appliquer = () => {
    if (!modifiable || liens.length === 0) return;
    usePrix.getState().appliquer(affaireId, (prix) => lierOuvrages(prix, liens));
    fermer();
  };

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-liaison"
      aria-labelledby="liaison-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        fermer();
      }}
    >
      <form
        className="dialogue-contenu"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          appliquer();
        }}
      >
        <h2 id="liaison-titre">{t("prix.liaison.titre")}</h2>
        {lignes.length === 0 ? (
          <p className="texte-secondaire">{t("prix.liaison.rien")}</p>
        ) : (
          <>
            <p className="texte-secondaire">
              {t("prix.liaison.texte", {
                postes: lignes.length,
                proposes: lignes.filter((l) => l.candidats.length > 0).length,
              })}
            </p>
            <div className="liaison-defilement">
              <table className="tableau liaison-tableau">
                <thead>
                  <tr>
                    <th aria-label={t("prix.liaison.lier")} />
                    <th>{t("prix.liaison.ligne")}</th>
                    <th>{t("metre.colonnes.unite")}</th>
                    <th>{t("prix.liaison.ouvrage")}</th>
                  </tr>
                </thead>
                <tbody>
                  {lignes.map(({ poste, candidats }) => {
                    const retenu = choix[poste.id] ?? { ouvrageId: "", coche: false };
                    const libelle = `${poste.code} ${poste.designation}`.trim();
                    return (
                      <tr key={poste.id}>
                        <td>
                          <input
                            type="checkbox"
                            aria-label={t("prix.liaison.lierPoste", { poste: libelle })}
                            checked={retenu.coche && retenu.ouvrageId !== ""}
                            disabled={retenu.ouvrageId === ""}
                            onChange={(evenement) => {
                              changer(poste.id, { ...retenu, coche: evenement.target.checked });
                            }}
                          />
                        </td>
                        <td>
                          {poste.code !== "" && <span className="liaison-code">{poste.code}</span>}
                          {poste.designation}
                        </td>
                        <td>{poste.unite}</td>
                        <td>
                          {candidats.length === 0 ? (
                            <span className="texte-secondaire">{t("prix.liaison.aucun")}</span>
                          ) : (
                            <select
                              aria-label={t("prix.liaison.ouvragePoste", { poste: libelle })}
                              value={retenu.ouvrageId}
                              onChange={(evenement) => {
                                const ouvrageId = evenement.target.value;
                                changer(poste.id, { ouvrageId, coche: ouvrageId !== "" });
                              }}
                            >
                              <option value="">{t("prix.liaison.aucunChoix")}</option>
                              {candidats.map((candidat) => (
                                <option key={candidat.ouvrage.id} value={candidat.ouvrage.id}>
                                  {libelleCandidat(candidat)}
                                </option>
                              ))}
                            </select>
                          )}
                        </td>
                      </tr>
                    );
                  })}
                </tbody>
              </table>
            </div>
            <p className="texte-secondaire">{t("prix.liaison.aide")}</p>
          </>
        )}
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={fermer}>
            {t("confirmation.annuler")}
          </button>
          <button
            type="submit"
            className="bouton bouton-principal"
            disabled={!modifiable || liens.length === 0}
          >
            {t("prix.liaison.appliquer", { count: liens.length })}
          </button>
        </div>
      </form>
    </dialog>
  );
}
