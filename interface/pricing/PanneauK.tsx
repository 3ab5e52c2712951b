// The project's K panel: the five percentages in force (project overrides against the
// company's values), K as its exact fraction, the margin it gives, the material mark-up, the
// target-K tool and the detailed site costs.
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../commun/i18n/traduction";
import { PRIX_PROJET_VIDE, type PourcentsK, type PrixProjet } from "../enregistrements/prix";
import type { FiguresProjet } from "../valeurs/chiffrage";
import { formaterNombre, type LangueAffichage } from "../valeurs/format";
import { BlocMoyens } from "./BlocMoyens";
import { ChampPourcentProjet } from "./ChampPourcentProjet";
import { definirMajoration, definirPourcentProjet } from "./changements";
import { useNoyauPrix } from "./noyauPrix";
import { useParametres } from "./parametres";
import { ou, resumeK } from "./resumeK";
import { beneficePourKVise } from "./reglages";

const NOMS_POURCENTS: readonly (keyof PourcentsK)[] = [
  "fraisChantier",
  "fraisGeneraux",
  "fraisAdministratifs",
  "aleas",
  "benefice",
];

interface ProprietesPanneauK {
  readonly affaireId: string;
  readonly modifiable: boolean;
  readonly prix: PrixProjet;
  readonly figures: FiguresProjet | undefined;
  readonly appliquer: (change: (prix: PrixProjet) => PrixProjet) => void;
}

const pourcentAffiche = (texte: string, langue: LangueAffichage) =>
  `${formaterNombre(texte === "" ? "0" : texte, langue, 2)} %`;

export function PanneauK(p: ProprietesPanneauK) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyauPrix();
  const kEntreprise = useParametres((etat) => etat.k);
  const majorationEntreprise = useParametres((etat) => etat.majorationMateriaux);
  const [ouvert, setOuvert] = useState(false);
  const [kVise, setKVise] = useState("");
  const { prix, modifiable } = p;
  const gel = prix.gel;
  // the overrides alone: the core need not read every item's pricing
  const surcharges = prix.k;
  const projet = useMemo(
    () => ou(noyau.pourcentsProjet(kEntreprise, { ...PRIX_PROJET_VIDE, k: surcharges })),
    [noyau, kEntreprise, surcharges],
  );
  const enVigueur: PourcentsK = gel?.kProjet ?? projet ?? kEntreprise;
  const ecarts = NOMS_POURCENTS.filter((nom) => prix.k[nom] !== undefined).length;
  const resume = resumeK(noyau, enVigueur);
  const beneficeVise = kVise.trim() === "" ? undefined : beneficePourKVise(kVise, enVigueur, noyau);
  const majoration = prix.majorationMateriaux;

  return (
    <section className="panneau-k" aria-labelledby="panneau-k-titre">
      <button
        type="button"
        className="panneau-k-entete"
        aria-expanded={ouvert}
        onClick={() => {
          setOuvert(!ouvert);
        }}
      >
        <strong id="panneau-k-titre">{t("prix.k.titre")}</strong>
        <span className="panneau-k-resume">
          {NOMS_POURCENTS.map(
            (nom) =>
              `${t(`parametres.k.champs.${nom}`)} ${pourcentAffiche(enVigueur[nom], langue)}`,
          ).join(" · ")}
        </span>
        {ecarts > 0 && (
          <span className="badge-ecarts">{t("prix.k.ecarts", { count: ecarts })}</span>
        )}
      </button>
      {ouvert && (
        <div className="panneau-k-corps">
          <div className="pourcents-projet">
            {NOMS_POURCENTS.map((nom) => {
              const surcharge = prix.k[nom];
              return (
                <ChampPourcentProjet
                  key={nom}
                  libelle={t(`parametres.k.champs.${nom}`)}
                  base={t(
                    nom === "fraisChantier"
                      ? "parametres.k.baseDebourse"
                      : "parametres.k.basePrixVente",
                  )}
                  infobulle={t(`parametres.k.aides.${nom}`)}
                  valeur={gel ? gel.kProjet[nom] : (surcharge ?? "")}
                  indication={kEntreprise[nom]}
                  regle={nom === "benefice" ? "libre" : "positif"}
                  desactive={!modifiable}
                  valider={(valeur) => {
                    p.appliquer((record) =>
                      definirPourcentProjet(record, nom, valeur === "" ? null : valeur),
                    );
                  }}
                  pied={
                    !modifiable ? (
                      <p className="champ-aide">{t("prix.k.fige")}</p>
                    ) : surcharge === undefined ? (
                      <p className="champ-aide">
                        {t("parametres.valeurHeritee")} · {t("prix.k.suitEntreprise")}
                      </p>
                    ) : (
                      <p className="champ-aide">
                        {t("prix.k.entreprise", {
                          valeur: pourcentAffiche(kEntreprise[nom], langue),
                        })}{" "}
                        <button
                          type="button"
                          className="lien"
                          onClick={() => {
                            p.appliquer((record) => definirPourcentProjet(record, nom, null));
                          }}
                        >
                          {t("prix.k.revenir")}
                        </button>
                      </p>
                    )
                  }
                />
              );
            })}
          </div>
          {resume ? (
            <div className="resume-k">
              <p className="resume-k-valeur">
                <bdi dir="ltr" data-k={resume.k}>
                  K ≈ {formaterNombre(resume.k, langue, 4)}
                </bdi>
              </p>
              <p>
                <bdi dir="ltr">
                  (1 + {pourcentAffiche(enVigueur.fraisChantier, langue)}) / (1 −{" "}
                  {pourcentAffiche(resume.somme ?? "", langue)}) ={" "}
                  {formaterNombre(resume.numerateur, langue, 6)} /{" "}
                  {formaterNombre(resume.denominateur, langue, 6)}
                </bdi>
              </p>
              {resume.marge !== null && (
                <p>{t("parametres.k.marge", { marge: formaterNombre(resume.marge, langue, 1) })}</p>
              )}
              <p className="champ-aide">{t("parametres.k.calculExact")}</p>
              {enVigueur.benefice.trim().startsWith("-") && (
                <p className="avis">{t("parametres.k.beneficeNegatif")}</p>
              )}
            </div>
          ) : (
            <p className="message-erreur" role="alert">
              {t("parametres.k.impossible")}
            </p>
          )}
          <ChampPourcentProjet
            libelle={t("parametres.k.majoration")}
            base={t("parametres.k.majorationBase")}
            infobulle={t("parametres.k.majorationAide")}
            valeur={majoration ?? ""}
            indication={majorationEntreprise}
            regle="positif"
            desactive={!modifiable}
            valider={(valeur) => {
              p.appliquer((record) => definirMajoration(record, valeur === "" ? null : valeur));
            }}
            pied={
              <p className="champ-aide">
                {majoration === undefined
                  ? t("prix.k.suitEntreprise")
                  : t("prix.k.entreprise", {
                      valeur: pourcentAffiche(majorationEntreprise, langue),
                    })}
                {" · "}
                {pourcentAffiche(majoration ?? majorationEntreprise, langue)}
              </p>
            }
          />
          <div className="k-vise">
            <h3>{t("parametres.k.kVise")}</h3>
            <p className="champ-aide">{t("parametres.k.kViseAide")}</p>
            <label>
              {t("parametres.k.kViseChamp")}{" "}
              <input
                inputMode="decimal"
                dir="ltr"
                value={kVise}
                placeholder="1,36"
                disabled={!modifiable}
                onChange={(e) => {
                  setKVise(e.target.value);
                }}
              />
            </label>
            <button
              type="button"
              className="bouton"
              disabled={!modifiable || beneficeVise == null}
              onClick={() => {
                if (beneficeVise == null) return;
                p.appliquer((record) => definirPourcentProjet(record, "benefice", beneficeVise));
                setKVise("");
              }}
            >
              {t("parametres.k.appliquerK")}
            </button>
            {beneficeVise !== undefined && (
              <span className="k-vise-statut" role="status">
                {beneficeVise === null
                  ? t("parametres.k.kViseImpossible")
                  : t("parametres.k.kViseResultat", {
                      benefice: formaterNombre(beneficeVise, langue, 2),
                    })}
              </span>
            )}
          </div>
          <BlocMoyens
            modifiable={modifiable}
            prix={prix}
            figures={p.figures}
            appliquer={p.appliquer}
          />
        </div>
      )}
    </section>
  );
}
