// The company area: identity (with the legal identifiers of the country's pack), then the
// country, which brings its currency and VAT rate, the currency and the VAT rate.
import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../../commun/i18n/traduction";
import { packPays, paysTries } from "../../../commun/pays";
import type { IdentiteEntreprise } from "../../../enregistrements/parametres";
import { useParametres } from "../../../pricing/parametres";
import { choisirPays, lireDevise } from "../../../pricing/reglages";
import { ChampNombre } from "../reglages/ChampNombre";
import { ChampTexte } from "../reglages/ChampTexte";
import "../reglages/reglages.css";

function Identite() {
  const { t } = useTranslation();
  const identite = useParametres((etat) => etat.entreprise);
  const devise = useParametres((etat) => etat.devise);
  const modifier = useParametres((etat) => etat.modifier);
  const changer = (champs: (actuelle: IdentiteEntreprise) => Partial<IdentiteEntreprise>) => {
    modifier((parametres) => ({
      ...parametres,
      entreprise: { ...parametres.entreprise, ...champs(parametres.entreprise) },
    }));
  };
  const { identifiants } = packPays(identite.pays, devise);
  const champ = (nom: "nom" | "adresse" | "telephone" | "email" | "identifiantFiscal") =>
    t(`parametres.entreprise.champs.${nom}`);
  return (
    <div className="bloc-reglages">
      <h3>{t("parametres.identite")}</h3>
      <p className="texte-secondaire">{t("parametres.entreprise.texte")}</p>
      <div className="grille-reglages">
        <ChampTexte
          libelle={champ("nom")}
          valeur={identite.nom}
          pleineLargeur
          enregistrer={(nom) => {
            changer(() => ({ nom }));
          }}
        />
        {identifiants.map((nom) => (
          <ChampTexte
            key={nom}
            libelle={nom}
            valeur={identite.identifiants[nom] ?? ""}
            enregistrer={(valeur) => {
              changer((actuelle) => ({
                identifiants: { ...actuelle.identifiants, [nom]: valeur },
              }));
            }}
          />
        ))}
        <ChampTexte
          libelle={champ("adresse")}
          valeur={identite.adresse}
          pleineLargeur
          enregistrer={(adresse) => {
            changer(() => ({ adresse }));
          }}
        />
        <ChampTexte
          libelle={champ("telephone")}
          valeur={identite.telephone}
          type="tel"
          enregistrer={(telephone) => {
            changer(() => ({ telephone }));
          }}
        />
        <ChampTexte
          libelle={champ("email")}
          valeur={identite.email}
          type="email"
          enregistrer={(email) => {
            changer(() => ({ email }));
          }}
        />
        {identifiants.length === 0 && (
          <ChampTexte
            libelle={champ("identifiantFiscal")}
            valeur={identite.identifiantFiscal}
            enregistrer={(identifiantFiscal) => {
              changer(() => ({ identifiantFiscal }));
            }}
          />
        )}
      </div>
    </div>
  );
}

/** Three letters A to Z in capitals, saved when left; anything else shows the stored code again. */
function ChampDevise() {
  const { t } = useTranslation();
  const id = useId();
  const devise = useParametres((etat) => etat.devise);
  const modifier = useParametres((etat) => etat.modifier);
  const [texte, setTexte] = useState(devise);
  const [deviseVue, setDeviseVue] = useState(devise);
  if (deviseVue !== devise) {
    setDeviseVue(devise);
    setTexte(devise);
  }
  return (
    <div className="champ champ-reglage">
      <label htmlFor={id}>{t("parametres.fiscalite.devise")}</label>
      <input
        id={id}
        className="champ-devise"
        maxLength={3}
        dir="ltr"
        value={texte}
        aria-describedby={`${id}-aide`}
        onChange={(e) => {
          setTexte(e.target.value.toUpperCase());
        }}
        onBlur={() => {
          const code = lireDevise(texte);
          if (code !== null && code !== devise) {
            modifier((parametres) => ({ ...parametres, devise: code }));
          } else setTexte(devise);
        }}
      />
      <p id={`${id}-aide`} className="champ-aide">
        {t("parametres.fiscalite.aideDevise")}
      </p>
    </div>
  );
}

function PaysFiscalite() {
  const { t, i18n } = useTranslation();
  const id = useId();
  const pays = useParametres((etat) => etat.entreprise.pays);
  const devise = useParametres((etat) => etat.devise);
  const tva = useParametres((etat) => etat.tva);
  const modifier = useParametres((etat) => etat.modifier);
  const avecPack = packPays(pays, devise).tva !== null;
  return (
    <div className="bloc-reglages">
      <h3>{t("parametres.paysFiscalite.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.paysFiscalite.texte")}</p>
      <div className="grille-reglages">
        <div className="champ pleine-largeur">
          <label htmlFor={id}>{t("parametres.entreprise.pays")}</label>
          <select
            id={id}
            value={pays}
            aria-describedby={`${id}-aide`}
            onChange={(e) => {
              const choisi = e.target.value;
              modifier((parametres) => choisirPays(parametres, choisi));
            }}
          >
            {paysTries(langueCourante(i18n)).map(({ code, nom }) => (
              <option key={code} value={code}>
                {nom}
              </option>
            ))}
          </select>
          <p id={`${id}-aide`} className="champ-aide">
            {t(avecPack ? "parametres.entreprise.packAide" : "parametres.entreprise.sansPack")}
          </p>
        </div>
        <ChampDevise />
        <ChampNombre
          libelle={t("parametres.fiscalite.tva")}
          valeur={tva}
          regle="positif"
          suffixe="%"
          enregistrer={(valeur) => {
            modifier((parametres) => ({ ...parametres, tva: valeur }));
          }}
        />
      </div>
    </div>
  );
}

export function RubriqueEntreprise() {
  return (
    <>
      <Identite />
      <PaysFiscalite />
    </>
  );
}
