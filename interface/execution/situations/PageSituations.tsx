// The claims of a won project: the contract and the claims' settings, the adjustment formula,
// one tab per claim, and the selected claim's items beside its amounts. The whole series is
// recomputed by the core on every change.
import { Link } from "@tanstack/react-router";
import { useCallback, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { confirmer } from "../../commun/confirmation/confirmation";
import { langueCourante } from "../../commun/i18n/traduction";
import { noeudsOrdonnes } from "../../commun/ordreMetre";
import type { Affaire } from "../../enregistrements/affaire";
import type { ArbreMetre } from "../../enregistrements/metre";
import type { IdentiteEntreprise } from "../../enregistrements/parametres";
import { DOSSIER_SITUATIONS_VIDE, type DossierSituations } from "../../enregistrements/situations";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { formaterMontant } from "../../valeurs/format";
import { noyauExecution } from "../noyau";
import { useSituations } from "../situations";
import { ChampSaisie } from "./ChampSaisie";
import { GrilleSituation } from "./GrilleSituation";
import { avecVirgule, lirePositif } from "./lectures";
import { useMarche } from "./marche";
import {
  changerStatut,
  definirCumul,
  definirFormule,
  definirIndice,
  definirReglage,
  modifierSituation,
  nouvelleSituation,
  peutCreer,
  statutsPossibles,
  supprimerSituation,
  type ModeCumul,
  type ReglageSituations,
} from "./operations";
import { PanneauFormule } from "./PanneauFormule";
import { PanneauSituation } from "./PanneauSituation";
import { BoutonClasseur } from "./BoutonClasseur";
import { documentSituation } from "./document";
import { useSerieSituations } from "./useSerie";
import "./situations.css";

const SIGNEES: ReadonlySet<Affaire["statut"]> = new Set(["gagnee", "execution", "terminee"]);
const REGLAGES: readonly ReglageSituations[] = ["avance", "tauxRemboursement", "tauxRetenue"];

interface ProprietesPage {
  readonly affaire: Affaire;
  readonly figures: FiguresProjet | undefined;
  readonly metre: ArbreMetre;
  readonly entreprise: IdentiteEntreprise;
  /** Whether the member's role allows changes. */
  readonly ecriture: boolean;
}

export function PageSituations(p: ProprietesPage) {
  const { t } = useTranslation();
  if (!SIGNEES.has(p.affaire.statut)) {
    return (
      <section className="page-situations etat-vide">
        <p>{t("situations.nonObtenue")}</p>
      </section>
    );
  }
  return <Situations {...p} />;
}

function Situations({ affaire, figures, metre, entreprise, ecriture }: ProprietesPage) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = noyauExecution;
  const dossier = useSituations((etat) => etat.parAffaire[affaire.id] ?? DOSSIER_SITUATIONS_VIDE);
  const appliquer = useCallback(
    (change: (dossier: DossierSituations) => DossierSituations) => {
      useSituations.getState().appliquer(affaire.id, change);
    },
    [affaire.id],
  );
  const ordre = useMemo(() => noeudsOrdonnes(metre), [metre]);
  const marche = useMarche(ordre, figures);
  const [choisie, setChoisie] = useState<string | undefined>(undefined);
  const trouve = dossier.situations.findIndex((s) => s.id === choisie);
  const rangChoisi = trouve >= 0 ? trouve : dossier.situations.length - 1;
  const { serie, aJour, resultatPoste } = useSerieSituations(
    noyau,
    affaire.id,
    marche,
    dossier,
    rangChoisi,
  );
  const devise = figures?.devise ?? "";
  const argent = (texte: string) => formaterMontant(texte, devise, langue);
  const situation = dossier.situations[rangChoisi];
  const resultat = serie?.situations?.[rangChoisi];
  const brouillon = ecriture && situation?.statut === "brouillon";
  const situationId = situation?.id;
  const saisirCumul = useCallback(
    (posteId: string, mode: ModeCumul, valeur: string) => {
      if (situationId) appliquer((d) => definirCumul(d, situationId, posteId, mode, valeur));
    },
    [appliquer, situationId],
  );

  const validation = useMemo(() => {
    if (!dossier.formule) return undefined;
    const reponse = noyau.validerFormule(dossier.formule);
    return reponse.ok ? reponse.resultat : undefined;
  }, [noyau, dossier.formule]);
  // the coefficient reads the typed coefficient and the indices only: the entries stay here
  const coefficientSaisi = situation?.coefficientRevision;
  const indices = situation?.indices;
  const revision = useMemo(() => {
    if (!situation) return undefined;
    const sansCumuls = { ...situation, cumuls: {} };
    const reponse = noyau.coefficientRevision(dossier.formule ?? null, sansCumuls);
    return reponse.ok ? reponse.resultat : undefined;
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the entries change nothing here
  }, [noyau, dossier.formule, situation?.id, coefficientSaisi, indices]);

  const document = useMemo(
    () =>
      aJour && marche && serie
        ? documentSituation(ordre, marche, dossier, serie, rangChoisi)
        : undefined,
    [aJour, ordre, marche, dossier, serie, rangChoisi],
  );
  const montantMarche = marche?.marche ?? null;
  const creation = peutCreer(dossier);

  return (
    <section className="page-situations" aria-label={t("affaire.sections.situations.titre")}>
      <div className="bandeau-situations">
        <dl className="marche-situations">
          <dt>{t("situations.marche")}</dt>
          <dd className="nombre" data-total="marche">
            {montantMarche === null ? "—" : argent(montantMarche)}
          </dd>
        </dl>
        {REGLAGES.map((champ) => (
          <ChampSaisie
            key={champ}
            classe="champ-reglage"
            libelle={t(`situations.reglages.${champ}`)}
            sousLibelle={t(`situations.reglagesBase.${champ}`)}
            infobulle={t(`situations.reglagesAide.${champ}`)}
            valeur={dossier.reglages[champ]}
            afficher={avecVirgule}
            lire={(texte) => lirePositif(noyau, texte)}
            suffixe="%"
            desactive={!ecriture}
            valider={(valeur) => {
              appliquer((d) => definirReglage(d, champ, valeur));
            }}
          />
        ))}
      </div>
      <PanneauFormule
        formule={dossier.formule}
        validation={validation}
        modifiable={ecriture}
        definir={(formule) => {
          appliquer((d) => definirFormule(d, formule));
        }}
      />
      <div className="onglets-situations">
        <div role="tablist" aria-label={t("affaire.sections.situations.titre")}>
          {dossier.situations.map((s, autre) => (
            <button
              key={s.id}
              type="button"
              role="tab"
              aria-selected={autre === rangChoisi}
              className="onglet-page"
              onClick={() => {
                setChoisie(s.id);
              }}
            >
              {t("situations.onglet", { numero: s.numero })}
              <span className={`statut-situation statut-${s.statut}`}>
                {t(`situations.statuts.${s.statut}`)}
              </span>
            </button>
          ))}
        </div>
        {ecriture && (
          <button
            type="button"
            className="bouton bouton-principal"
            disabled={!creation || montantMarche === null}
            data-infobulle={
              creation ? t("situations.nouvelleAide") : t("situations.brouillonEnCours")
            }
            onClick={() => {
              const id = crypto.randomUUID();
              appliquer((d) => nouvelleSituation(d, id, new Date().toISOString().slice(0, 10)));
              setChoisie(id);
            }}
          >
            {t("situations.nouvelle")}
          </button>
        )}
      </div>
      {!creation && ecriture && (
        <p className="texte-secondaire">{t("situations.brouillonEnCours")}</p>
      )}
      {situation ? (
        <div className="corps-situations" role="tabpanel">
          <GrilleSituation
            key={`${situation.id}:${String(brouillon)}`}
            noyau={noyau}
            ordre={ordre}
            marche={marche}
            situation={situation}
            resultat={(posteId) => resultatPoste(rangChoisi, posteId)}
            devise={devise}
            definirCumul={brouillon ? saisirCumul : undefined}
          />
          <PanneauSituation
            noyau={noyau}
            situation={situation}
            resultat={resultat}
            enCours={!aJour}
            erreurCalcul={serie !== undefined && serie.situations === null}
            formule={dossier.formule}
            revision={revision}
            tauxTva={serie?.tauxTva ?? figures?.tva ?? ""}
            devise={devise}
            langue={langue}
            ecriture={ecriture}
            statuts={statutsPossibles(dossier, situation.id)}
            derniere={rangChoisi === dossier.situations.length - 1}
            modifier={(champs) => {
              appliquer((d) => modifierSituation(d, situation.id, champs));
            }}
            definirIndice={(code, valeur) => {
              appliquer((d) => definirIndice(d, situation.id, code, valeur));
            }}
            changerStatut={(statut) => {
              appliquer((d) => changerStatut(d, situation.id, statut));
            }}
            supprimer={() => {
              void confirmer({
                titre: t("situations.suppression.titre", { numero: situation.numero }),
                message: t("situations.suppression.texte"),
                ton: "danger",
              }).then((oui) => {
                if (oui) appliquer((d) => supprimerSituation(d, situation.id));
              });
            }}
            documents={
              <>
                <BoutonClasseur
                  affaire={affaire}
                  entreprise={entreprise}
                  document={document}
                  devise={devise}
                />
                {document ? (
                  <Link
                    className="bouton"
                    to="/impression/$affaireId/situation/$numero"
                    params={{ affaireId: affaire.id, numero: String(situation.numero) }}
                  >
                    {t("situations.imprimer")}
                  </Link>
                ) : (
                  <button type="button" className="bouton" disabled>
                    {t("situations.imprimer")}
                  </button>
                )}
              </>
            }
          />
        </div>
      ) : (
        <div className="etat-vide">
          {montantMarche === null ? (
            <p>{t("situations.sansMarche")}</p>
          ) : (
            <>
              <h2>{t("situations.vide.titre")}</h2>
              <p className="texte-secondaire">{t("situations.vide.texte")}</p>
            </>
          )}
        </div>
      )}
    </section>
  );
}
