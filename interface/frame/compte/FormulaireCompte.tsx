// Sign-in and registration: one form in two modes.
import { Link, useRouter } from "@tanstack/react-router";
import { useState, type SyntheticEvent } from "react";
import { useTranslation } from "react-i18next";
import { seConnecter, sInscrire } from "../../session/session";
import { useParametres } from "../../pricing/parametres";
import { langueCourante } from "../../commun/i18n/traduction";
import { Logo } from "../../commun/Logo";
import { devisePays, paysTries } from "../../commun/pays";
import { Champ, ChampMotDePasse, ChampNom, ChampSaisie } from "./champs";
import { LONGUEUR_MIN_MOT_DE_PASSE, messageErreurCompte } from "./codeErreur";
import { destinationApresConnexion } from "./retour";
import { SelecteurLangue } from "./SelecteurLangue";
import "./compte.css";

export type ModeCompte = "connexion" | "inscription";

const DEVISE_PAR_DEFAUT = "XOF";

export function FormulaireCompte({ mode, retour }: { mode: ModeCompte; retour?: string }) {
  const { t, i18n } = useTranslation();
  const router = useRouter();
  const inscription = mode === "inscription";
  const [nom, setNom] = useState("");
  const [email, setEmail] = useState("");
  const [motDePasse, setMotDePasse] = useState("");
  const [entreprise, setEntreprise] = useState("");
  const [pays, setPays] = useState("CI");
  const [erreur, setErreur] = useState<string | null>(null);
  const [enCours, setEnCours] = useState(false);

  const envoyer = async (evenement: SyntheticEvent) => {
    evenement.preventDefault();
    setErreur(null);
    if (inscription && motDePasse.length < LONGUEUR_MIN_MOT_DE_PASSE) {
      setErreur(messageErreurCompte(t, { code: "mot_de_passe_court" }));
      return;
    }
    setEnCours(true);
    try {
      if (inscription) {
        const devise = devisePays(pays) ?? DEVISE_PAR_DEFAUT;
        const organisation = { nom: entreprise.trim(), pays, devise };
        await sInscrire({ nom: nom.trim(), email: email.trim(), motDePasse, organisation });
        useParametres.getState().modifier((parametres) => ({
          ...parametres,
          entreprise: { ...parametres.entreprise, nom: organisation.nom, pays },
          devise,
        }));
      } else {
        await seConnecter(email.trim(), motDePasse);
      }
      router.history.push(destinationApresConnexion(retour));
    } catch (echec) {
      setErreur(messageErreurCompte(t, echec));
      setEnCours(false);
    }
  };

  const autreMode = inscription ? "/connexion" : "/inscription";
  return (
    <main className="page-compte">
      <div className="page-compte-marque">
        <Logo />
      </div>
      <form className="carte-compte" onSubmit={(evenement) => void envoyer(evenement)} noValidate>
        <h1>{t(`compte.${mode}.titre`)}</h1>
        <p className="texte-secondaire">{t(`compte.${mode}.texte`)}</p>
        {inscription && <ChampNom valeur={nom} changer={setNom} />}
        <ChampSaisie
          libelle={t("compte.champs.email")}
          type="email"
          autoComplete="email"
          dir="ltr"
          valeur={email}
          changer={setEmail}
        />
        <ChampMotDePasse valeur={motDePasse} changer={setMotDePasse} nouveau={inscription} />
        {inscription && (
          <>
            <ChampSaisie
              libelle={t("compte.champs.entreprise")}
              autoComplete="organization"
              dir="auto"
              valeur={entreprise}
              changer={setEntreprise}
            />
            <Champ libelle={t("compte.champs.pays")}>
              {(id) => (
                <select
                  id={id}
                  value={pays}
                  onChange={(e) => {
                    setPays(e.target.value);
                  }}
                >
                  {paysTries(langueCourante(i18n)).map(({ code, nom: nomPays }) => (
                    <option key={code} value={code}>
                      {nomPays}
                    </option>
                  ))}
                </select>
              )}
            </Champ>
          </>
        )}
        {erreur && (
          <p className="message-erreur" role="alert">
            {erreur}
          </p>
        )}
        <button
          type="submit"
          className="bouton bouton-principal bouton-large"
          disabled={enCours}
          aria-busy={enCours}
        >
          {enCours && <span className="roue" aria-hidden="true" />}
          {t(`compte.${mode}.valider`)}
        </button>
        <p className="compte-autre">
          {t(`compte.${mode}.autre`)}{" "}
          <Link to={autreMode} search={retour === undefined ? {} : { retour }} className="lien">
            {t(`compte.${mode}.lienAutre`)}
          </Link>
        </p>
      </form>
      <SelecteurLangue />
    </main>
  );
}
