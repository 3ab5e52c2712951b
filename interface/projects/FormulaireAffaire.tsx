// The project form, as a modal dialog: creation (with its template and price library) and edit,
// read-only for a reader.
import { useNavigate } from "@tanstack/react-router";
import { useEffect, useId, useRef, useState, type SyntheticEvent, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { nomDevise } from "../commun/format";
import { langueCourante } from "../commun/i18n/traduction";
import { DEVISES, paysTries } from "../commun/pays";
import { useParametres } from "../pricing/parametres";
import { useRessources } from "../resources/ressources";
import { useDemandeImport } from "../takeoff/importMetre";
import { useAffaires } from "./affaires";
import { type Affaire } from "../enregistrements/affaire";
import { creerAffaire, type ChoixModele } from "./creation";
import { bibliothequeParDefaut } from "./bibliothequeProjet";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "./edition";
import { ChoixBibliotheque } from "./ChoixBibliotheque";
import { ChoixModeleProjet } from "./ChoixModeleProjet";
import {
  deviseDuPaysOu,
  validerFormulaire,
  type ChampsFormulaire,
  type ErreursFormulaire,
} from "./formulaire";

export type ModeFormulaire =
  { mode: "creer" } | { mode: "importer" } | { mode: "modifier"; affaire: Affaire };

function champsInitiaux(ouverture: ModeFormulaire, deviseEntreprise: string): ChampsFormulaire {
  if (ouverture.mode === "modifier") {
    const { nom, client, pays, devise, dateLimiteRemise } = ouverture.affaire;
    return { nom, client: client ?? "", pays, devise, dateLimiteRemise: dateLimiteRemise ?? "" };
  }
  return {
    nom: "",
    client: "",
    pays: "CI",
    devise: deviseDuPaysOu("CI", deviseEntreprise),
    dateLimiteRemise: "",
  };
}

function Champ(props: {
  id: string;
  libelle: ReactNode;
  erreur: string | undefined;
  aide?: string | undefined;
  children: ReactNode;
}) {
  return (
    <div className="champ">
      <label htmlFor={props.id}>{props.libelle}</label>
      {props.children}
      {props.erreur && (
        <p className="champ-erreur" id={`${props.id}-erreur`} role="alert">
          {props.erreur}
        </p>
      )}
      {props.aide && <p className="champ-aide">{props.aide}</p>}
    </div>
  );
}

export function FormulaireAffaire({
  ouverture,
  fermer,
}: {
  ouverture: ModeFormulaire;
  fermer: () => void;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const navigate = useNavigate();
  const deviseEntreprise = useParametres((etat) => etat.devise);
  const creation = ouverture.mode !== "modifier";
  const lectureSeule = !useEcriturePermise() && !creation;
  const [champs, setChamps] = useState(() => champsInitiaux(ouverture, deviseEntreprise));
  const [deviseChoisie, setDeviseChoisie] = useState(!creation);
  const [erreurs, setErreurs] = useState<ErreursFormulaire>({});
  const [modele, setModele] = useState<ChoixModele>({
    type: "metier",
    cle: "batiment",
    corps: new Set(["plomberie", "electriciteCourantsForts"]),
  });
  const [bibliotheque, setBibliotheque] = useState(() =>
    bibliothequeParDefaut(useRessources.getState().etat),
  );
  const [echec, setEchec] = useState(false);
  const envoye = useRef(false);
  const dialogue = useRef<HTMLDialogElement>(null);
  const prefixe = useId();

  useEffect(() => {
    const element = dialogue.current;
    element?.showModal();
    return () => element?.close();
  }, []);

  const changer = (champ: keyof ChampsFormulaire, valeur: string) => {
    setChamps((avant) => ({ ...avant, [champ]: valeur }));
    setErreurs((avant) => ({ ...avant, [champ]: undefined }));
  };

  const changerPays = (pays: string) => {
    changer("pays", pays);
    if (!deviseChoisie) changer("devise", deviseDuPaysOu(pays, deviseEntreprise));
  };

  const soumettre = (evenement: SyntheticEvent) => {
    evenement.preventDefault();
    if (envoye.current) return;
    const resultat = validerFormulaire(champs);
    if (!resultat.ok) {
      setErreurs(resultat.erreurs);
      return;
    }
    if (ouverture.mode === "modifier") {
      useAffaires.getState().modifier(ouverture.affaire.id, resultat.valeurs);
      fermer();
      return;
    }
    const importer = ouverture.mode === "importer";
    if (
      !importer &&
      modele.type === "metier" &&
      modele.cle === "techniques" &&
      modele.corps.size === 0
    )
      return;
    envoye.current = true;
    let id: string;
    try {
      id = creerAffaire({
        valeurs: resultat.valeurs,
        modele: importer ? null : modele,
        bibliotheque,
        designationLot: (cle) => t(`modelesProjet.lots.${cle}`),
      });
    } catch (erreur) {
      console.error(erreur);
      envoye.current = false;
      setEchec(true);
      return;
    }
    if (importer) useDemandeImport.getState().demander(id);
    fermer();
    void navigate({
      to: "/affaires/$affaireId/$section",
      params: { affaireId: id, section: "metre" },
    });
  };

  const erreur = (champ: keyof ChampsFormulaire) => {
    const cle = erreurs[champ];
    return cle === undefined ? undefined : t(cle);
  };
  const id = (champ: string) => `${prefixe}-${champ}`;
  const devises = [...new Set([champs.devise, ...DEVISES])];

  return (
    <dialog
      ref={dialogue}
      className="dialogue-formulaire"
      aria-labelledby={id("titre")}
      onCancel={(evenement) => {
        evenement.preventDefault();
        fermer();
      }}
    >
      <form className="formulaire-affaire" onSubmit={soumettre} noValidate>
        <h2 id={id("titre")}>{t(`affaires.formulaire.titre_${ouverture.mode}`)}</h2>
        {ouverture.mode === "importer" && (
          <p className="texte-secondaire">{t("affaires.formulaire.aideImport")}</p>
        )}
        <Champ
          id={id("nom")}
          erreur={erreur("nom")}
          libelle={
            <>
              {t("affaires.formulaire.nom")} <span className="obligatoire">*</span>
            </>
          }
        >
          <input
            id={id("nom")}
            autoFocus
            disabled={lectureSeule}
            value={champs.nom}
            placeholder={t("affaires.formulaire.exempleNom")}
            aria-invalid={erreurs.nom !== undefined}
            onChange={(e) => {
              changer("nom", e.target.value);
            }}
          />
        </Champ>
        <Champ id={id("client")} libelle={t("affaires.colonnes.client")} erreur={erreur("client")}>
          <input
            id={id("client")}
            disabled={lectureSeule}
            value={champs.client}
            aria-invalid={erreurs.client !== undefined}
            onChange={(e) => {
              changer("client", e.target.value);
            }}
          />
        </Champ>
        <div className="formulaire-rangee">
          <Champ id={id("pays")} libelle={t("affaires.formulaire.pays")} erreur={erreur("pays")}>
            <select
              id={id("pays")}
              disabled={lectureSeule}
              value={champs.pays}
              onChange={(e) => {
                changerPays(e.target.value);
              }}
            >
              {paysTries(langue).map((pays) => (
                <option key={pays.code} value={pays.code}>
                  {pays.nom}
                </option>
              ))}
            </select>
          </Champ>
          <Champ
            id={id("devise")}
            libelle={t("affaires.formulaire.devise")}
            erreur={erreur("devise")}
            aide={deviseChoisie ? undefined : t("affaires.formulaire.deviseDuPays")}
          >
            <select
              id={id("devise")}
              disabled={lectureSeule}
              value={champs.devise}
              onChange={(e) => {
                setDeviseChoisie(true);
                changer("devise", e.target.value);
              }}
            >
              {devises.map((code) => (
                <option key={code} value={code}>
                  {`${code} · ${nomDevise(code, langue)}`}
                </option>
              ))}
            </select>
          </Champ>
        </div>
        <Champ
          id={id("date")}
          libelle={t("affaires.formulaire.dateLimite")}
          erreur={erreur("dateLimiteRemise")}
          aide={t("affaires.formulaire.aideDateLimite")}
        >
          <input
            id={id("date")}
            type="date"
            disabled={lectureSeule}
            value={champs.dateLimiteRemise}
            aria-invalid={erreurs.dateLimiteRemise !== undefined}
            onChange={(e) => {
              changer("dateLimiteRemise", e.target.value);
            }}
          />
        </Champ>
        {creation && (
          <>
            {ouverture.mode === "creer" && <ChoixModeleProjet choix={modele} changer={setModele} />}
            <ChoixBibliotheque
              choix={bibliotheque}
              changer={setBibliotheque}
              deviseProjet={champs.devise}
            />
          </>
        )}
        {echec && (
          <p className="message-erreur" role="alert">
            {t("affaires.formulaire.echecCreation")}
          </p>
        )}
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={fermer}>
            {t("confirmation.annuler")}
          </button>
          <button
            type="submit"
            className="bouton bouton-principal"
            disabled={lectureSeule}
            data-infobulle={lectureSeule ? t(CLE_LECTURE_SEULE) : undefined}
          >
            {t(`affaires.formulaire.valider_${ouverture.mode}`)}
          </button>
        </div>
      </form>
    </dialog>
  );
}
