// The projects home: the getting-started card, the new-project button, search, stage filters and
// the company's projects as a table or as cards.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { parModification, useAffaires } from "./affaires";
import { BoutonDemo } from "./BoutonDemo";
import { BoutonHausse } from "./BoutonHausse";
import { CarteDemarrage } from "./CarteDemarrage";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "./edition";
import { FormulaireAffaire, type ModeFormulaire } from "./FormulaireAffaire";
import {
  comptesParFiltre,
  ecrireVue,
  filtrerAffaires,
  FILTRES,
  lireVue,
  type Filtre,
  type Vue,
} from "./liste";
import { useCalculsAffaires } from "./useCalculsAffaires";
import { CartesAffaires, TableauAffaires } from "./VuesAffaires";
import "./affaires.css";

export function AccueilAffaires() {
  const { t } = useTranslation();
  const registre = useAffaires((etat) => etat.affaires);
  const toutes = parModification(registre);
  const calculs = useCalculsAffaires(toutes);
  const [vue, setVue] = useState<Vue>(lireVue);
  const [recherche, setRecherche] = useState("");
  const [filtre, setFiltre] = useState<Filtre>("toutes");
  const [formulaire, setFormulaire] = useState<ModeFormulaire | null>(null);
  // a reader's new project would never be saved
  const ecriture = useEcriturePermise();
  const comptes = comptesParFiltre(toutes);
  const affichees = filtrerAffaires(toutes, filtre, recherche);
  const creer = () => {
    setFormulaire({ mode: "creer" });
  };
  const boutonFormulaire = (mode: "creer" | "importer", libelle: string, infobulle?: string) => (
    <button
      type="button"
      className={mode === "creer" ? "bouton bouton-principal" : "bouton"}
      disabled={!ecriture}
      data-infobulle={ecriture ? infobulle : t(CLE_LECTURE_SEULE)}
      onClick={() => {
        setFormulaire({ mode });
      }}
    >
      {libelle}
    </button>
  );
  const choisirVue = (choix: Vue) => {
    ecrireVue(choix);
    setVue(choix);
  };
  const proprietes = {
    affaires: affichees,
    calculs,
    modifier: (affaire: (typeof toutes)[number]) => {
      setFormulaire({ mode: "modifier", affaire });
    },
  };

  return (
    <div className="page accueil-affaires">
      <CarteDemarrage {...(ecriture ? { creer } : {})} />
      <header className="page-entete">
        <h1>{t("nav.affaires")}</h1>
        <div className="actions-entete">
          {toutes.length > 0 && <BoutonHausse />}
          {boutonFormulaire("creer", t("affaires.nouvelle"), t("affaires.infobulles.nouvelle"))}
          {boutonFormulaire(
            "importer",
            t("affaires.importerDqe"),
            t("affaires.infobulles.importer"),
          )}
        </div>
      </header>
      {toutes.length === 0 ? (
        <div className="etat-vide">
          <h2>{t("affaires.vide.titre")}</h2>
          <p className="texte-secondaire">{t("affaires.vide.texte")}</p>
          <div className="actions-vide">
            {boutonFormulaire("creer", t("affaires.nouvelle"))}
            {boutonFormulaire("importer", t("affaires.importer"))}
            <BoutonDemo />
          </div>
        </div>
      ) : (
        <>
          <div className="barre-affaires">
            <input
              type="search"
              className="recherche-affaires"
              value={recherche}
              placeholder={t("affaires.recherche")}
              aria-label={t("affaires.recherche")}
              onChange={(e) => {
                setRecherche(e.target.value);
              }}
            />
            <div className="filtres-affaires" role="group" aria-label={t("affaires.filtres.titre")}>
              {FILTRES.map((cle) => (
                <button
                  key={cle}
                  type="button"
                  className="filtre"
                  aria-pressed={filtre === cle}
                  data-infobulle={t(`affaires.filtres.aides.${cle}`)}
                  onClick={() => {
                    setFiltre(cle);
                  }}
                >
                  {t(`affaires.filtres.${cle}`)}
                  <span className="filtre-compte nombre">{comptes[cle]}</span>
                </button>
              ))}
            </div>
            <div className="choix-vue" role="group">
              {(["liste", "cartes"] as const).map((choix) => (
                <button
                  key={choix}
                  type="button"
                  className="filtre"
                  aria-pressed={vue === choix}
                  data-infobulle={t(
                    choix === "liste" ? "infobulles.vueListe" : "infobulles.vueCartes",
                  )}
                  onClick={() => {
                    choisirVue(choix);
                  }}
                >
                  {t(choix === "liste" ? "affaires.vueListe" : "affaires.vueCartes")}
                </button>
              ))}
            </div>
          </div>
          {affichees.length === 0 ? (
            <p className="etat-vide">{t("affaires.aucunResultat")}</p>
          ) : vue === "liste" ? (
            <TableauAffaires {...proprietes} />
          ) : (
            <CartesAffaires {...proprietes} />
          )}
        </>
      )}
      {formulaire && (
        <FormulaireAffaire
          ouverture={formulaire}
          fermer={() => {
            setFormulaire(null);
          }}
        />
      )}
    </div>
  );
}
