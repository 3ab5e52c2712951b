// The completion dialog: one row per missing price with the best price found in another library
// of the same currency, the price kept (ticked rows only), where to save, and one recorded change
// for all.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "@tanstack/react-router";
import { date } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import type { EtatRessources, Ressource, SourcePrix } from "../../enregistrements/ressources";
import { bibliothequeDuProjet } from "../../resources/bibliotheques";
import { bibliothequeModifiable } from "../../resources/prixBibliotheque";
import {
  appliquerCompletion,
  type CibleCompletion,
  type PrixComplete,
} from "../../resources/prixProjet";
import { useRessources } from "../../resources/ressources";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { formaterMontant } from "../../valeurs/format";

interface ProprietesDialogueCompletion {
  readonly projet: string;
  /** The needed resources without any price, in catalogue order. */
  readonly ressources: readonly Ressource[];
  readonly devise: string;
  readonly noyau: FonctionsNoyau;
  readonly maintenant: () => Date;
  readonly fermer: () => void;
}

interface Proposition {
  readonly valeur: string;
  readonly detail: string;
  readonly source: SourcePrix;
}

interface Choix {
  readonly coche: boolean;
  readonly texte: string;
}

const SOURCES: readonly SourcePrix[] = ["saisie", "tarif", "reference"];

/** The most recent price of the resource in another library of the display currency. */
function proposition(
  noyau: FonctionsNoyau,
  etat: EtatRessources,
  ressource: string,
  devise: string,
  exclue: string | null,
  nomBibliotheque: (id: string) => string,
  langue: ReturnType<typeof langueCourante>,
): Proposition | undefined {
  const reponse = noyau.meilleurPrixAilleurs(etat, ressource, devise, exclue);
  if (!reponse.ok || !reponse.resultat) return undefined;
  const { valeur, bibliothequeId, majLe, source } = reponse.resultat;
  return {
    valeur,
    detail: `${nomBibliotheque(bibliothequeId)} · ${date(majLe, langue)}`,
    source: SOURCES.find((s) => s === source) ?? "saisie",
  };
}

/** A typed price as the core reads it, when it is a number above 0. */
function prixLu(noyau: FonctionsNoyau, texte: string): string | undefined {
  const lu = noyau.lireNombre(texte);
  const valeur = lu.ok ? lu.resultat : null;
  return valeur !== null && !valeur.startsWith("-") && /[1-9]/.test(valeur) ? valeur : undefined;
}

export function DialogueCompletion(p: ProprietesDialogueCompletion) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const dialogue = useRef<HTMLDialogElement>(null);
  const { noyau, projet, devise, ressources } = p;
  const etat = useRessources((store) => store.etat);
  const bibliotheque = bibliothequeDuProjet(etat, projet);
  const bibliothequeEcrite = bibliothequeModifiable(etat, bibliotheque);
  const nomBibliotheque = (id: string) =>
    etat.bibliotheques[id]?.nom || t("ressources.bibliotheques.sansNom");

  // the suggestions are taken once, at opening
  const [propositions] = useState(
    () =>
      new Map(
        ressources.flatMap((r) => {
          const trouvee = proposition(
            noyau,
            etat,
            r.id,
            devise,
            bibliotheque,
            nomBibliotheque,
            langue,
          );
          return trouvee ? [[r.id, trouvee] as const] : [];
        }),
      ),
  );
  const [choix, setChoix] = useState<ReadonlyMap<string, Choix>>(
    () =>
      new Map(
        ressources.map((r) => {
          const suggeree = propositions.get(r.id);
          return [r.id, { coche: suggeree !== undefined, texte: suggeree?.valeur ?? "" }];
        }),
      ),
  );
  const [cible, setCible] = useState<CibleCompletion>(
    bibliothequeEcrite ? "bibliotheque" : "projet",
  );

  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const changer = (id: string, suivant: Choix) => {
    setChoix((courant) => new Map(courant).set(id, suivant));
  };
  const retenus: PrixComplete[] = ressources.flatMap((r) => {
    const courant = choix.get(r.id);
    const valeur = courant?.coche ? prixLu(noyau, courant.texte) : undefined;
    if (valeur === undefined) return [];
    const suggeree = propositions.get(r.id);
    const memeValeur = suggeree !== undefined && prixLu(noyau, suggeree.valeur) === valeur;
    return [{ ressourceId: r.id, valeur, source: memeValeur ? suggeree.source : "saisie" }];
  });

  const enregistrer = () => {
    if (retenus.length === 0) return;
    const horodatage = p.maintenant().toISOString();
    const cibleEcrite = cible === "bibliotheque" && bibliothequeEcrite ? "bibliotheque" : "projet";
    useRessources
      .getState()
      .appliquer((courant) =>
        appliquerCompletion(courant, projet, cibleEcrite, retenus, horodatage),
      );
    p.fermer();
  };

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-completion"
      aria-labelledby="completion-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        p.fermer();
      }}
    >
      <form
        className="dialogue-contenu"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          enregistrer();
        }}
      >
        <h2 id="completion-titre">
          {t("ressources.compteurs.completerTitre", { count: ressources.length })}
        </h2>
        <p className="texte-secondaire">{t("ressources.completer.texte")}</p>
        {propositions.size === 0 && (
          <div className="avis-completion" role="status">
            <p>{t("ressources.completer.aucuneReference")}</p>
            <p className="texte-secondaire">{t("ressources.completer.aucuneReferenceAide")}</p>
            <p>
              <Link to="/ressources/$onglet" params={{ onglet: "bibliotheques" }} className="lien">
                {t("ressources.completer.importer")}
              </Link>
              {" · "}
              <Link to="/ressources/$onglet" params={{ onglet: "catalogue" }} className="lien">
                {t("ressources.completer.saisir")}
              </Link>
            </p>
          </div>
        )}
        <div className="tableau-completion">
          <table className="tableau">
            <thead>
              <tr>
                <th>{t("ressources.completer.retenir")}</th>
                <th>{t("ressources.colonnes.designation")}</th>
                <th>{t("ressources.colonnes.unite")}</th>
                <th>{t("ressources.completer.proposition")}</th>
                <th>{t("ressources.completer.prixRetenu")}</th>
              </tr>
            </thead>
            <tbody>
              {ressources.map((r) => {
                const courant = choix.get(r.id) ?? { coche: false, texte: "" };
                const suggeree = propositions.get(r.id);
                const invalide = courant.coche && prixLu(noyau, courant.texte) === undefined;
                return (
                  <tr key={r.id}>
                    <td>
                      <input
                        type="checkbox"
                        checked={courant.coche}
                        aria-label={`${t("ressources.completer.retenir")} ${r.designation}`}
                        onChange={(evenement) => {
                          changer(r.id, { ...courant, coche: evenement.target.checked });
                        }}
                      />
                    </td>
                    <td>{r.designation}</td>
                    <td>{r.unite}</td>
                    <td>
                      {suggeree ? (
                        <>
                          <bdi dir="ltr">{formaterMontant(suggeree.valeur, devise, langue)}</bdi>{" "}
                          <span className="texte-secondaire proposition-detail">
                            ({suggeree.detail})
                          </span>
                        </>
                      ) : (
                        <span className="texte-secondaire">
                          {t("ressources.completer.sansReference")}
                        </span>
                      )}
                    </td>
                    <td>
                      <input
                        className="champ-prix-retenu"
                        dir="ltr"
                        value={courant.texte}
                        autoComplete="off"
                        placeholder={t("ressources.completer.aSaisir")}
                        aria-label={`${t("ressources.completer.prixRetenu")} ${r.designation}`}
                        aria-invalid={invalide}
                        title={invalide ? t("ressources.completer.invalide") : undefined}
                        onChange={(evenement) => {
                          const texte = evenement.target.value;
                          changer(r.id, { coche: courant.coche || texte.trim() !== "", texte });
                        }}
                      />
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
        <fieldset className="cible-completion">
          <legend>{t("ressources.completer.cible")}</legend>
          {bibliotheque !== null && bibliothequeEcrite && (
            <label>
              <input
                type="radio"
                name="cible-completion"
                checked={cible === "bibliotheque"}
                onChange={() => {
                  setCible("bibliotheque");
                }}
              />
              {t("ressources.completer.cibles.bibliotheque", {
                bibliotheque: nomBibliotheque(bibliotheque),
              })}
            </label>
          )}
          <label>
            <input
              type="radio"
              name="cible-completion"
              checked={cible === "projet"}
              onChange={() => {
                setCible("projet");
              }}
            />
            {t("ressources.completer.cibles.projet")}
          </label>
        </fieldset>
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={p.fermer}>
            {t("confirmation.annuler")}
          </button>
          <button type="submit" className="bouton bouton-principal" disabled={retenus.length === 0}>
            {t("ressources.compteurs.completerAppliquer", { count: retenus.length })}
          </button>
        </div>
      </form>
    </dialog>
  );
}
