// The Assemblies tab: the side list with its search and each assembly's direct cost, and the
// editor of the selected assembly.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { normaliser } from "../commun/texte";
import { langueCourante } from "../commun/i18n/traduction";
import { formaterMontant } from "../valeurs/format";
import { debourseOuvrage } from "./couts";
import { EditeurOuvrage } from "./EditeurOuvrage";
import { useNoyau } from "./noyauPage";
import { creerOuvrage } from "./ouvrages";
import { useRessources } from "./ressources";

interface ProprietesOngletOuvrages {
  readonly nouvelId: () => string;
  readonly heuresParJour: string;
}

export function OngletOuvrages({ nouvelId, heuresParJour }: ProprietesOngletOuvrages) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyau();
  const etat = useRessources((store) => store.etat);
  const { appliquer } = useRessources.getState();
  const [recherche, setRecherche] = useState("");
  const [choisi, setChoisi] = useState<string | undefined>(undefined);
  const bibliotheque =
    etat.bibliothequeActive === null ? undefined : etat.bibliotheques[etat.bibliothequeActive];
  const devise = bibliotheque?.devise ?? "XOF";
  const prix = bibliotheque?.prix ?? SANS_PRIX;

  const cherche = normaliser(recherche.trim());
  const affiches = etat.ordreOuvrages.flatMap((id) => {
    const ouvrage = etat.ouvrages[id];
    if (!ouvrage) return [];
    return cherche === "" || normaliser(`${ouvrage.code} ${ouvrage.designation}`).includes(cherche)
      ? [ouvrage]
      : [];
  });
  const ouvrage =
    (choisi === undefined ? undefined : etat.ouvrages[choisi]) ?? affiches[0] ?? undefined;

  const nouveau = () => {
    const id = nouvelId();
    appliquer((courant) => creerOuvrage(courant, id));
    setRecherche("");
    setChoisi(id);
  };
  const boutonNouveau = (
    <button type="button" className="bouton bouton-principal" onClick={nouveau}>
      + {t("ressources.ouvrages.nouveau")}
    </button>
  );

  if (etat.ordreOuvrages.length === 0) {
    return (
      <div className="etat-vide">
        <h2>{t("ressources.ouvrages.videTitre")}</h2>
        <p className="texte-secondaire">{t("ressources.ouvrages.videTexte")}</p>
        {boutonNouveau}
      </div>
    );
  }

  return (
    <div className="onglet-ouvrages">
      <aside className="liste-ouvrages" aria-label={t("ressources.ouvrages.liste")}>
        <input
          type="search"
          value={recherche}
          placeholder={t("ressources.ouvrages.rechercher")}
          aria-label={t("ressources.ouvrages.rechercher")}
          onChange={(evenement) => {
            setRecherche(evenement.target.value);
          }}
        />
        {boutonNouveau}
        {affiches.length === 0 && (
          <p className="texte-secondaire">{t("ressources.ouvrages.aucun")}</p>
        )}
        <ul>
          {affiches.map((o) => {
            const cout = debourseOuvrage(noyau, o.lignes, prix);
            const incomplet = cout !== undefined && cout.lignesEnErreur > 0;
            return (
              <li key={o.id}>
                <button
                  type="button"
                  className="entree-ouvrage"
                  aria-current={o.id === ouvrage?.id ? "true" : undefined}
                  onClick={() => {
                    setChoisi(o.id);
                  }}
                >
                  <span className="entree-ouvrage-haut">
                    <span className="code-ouvrage">{o.code}</span>
                    <span className="texte-secondaire">{o.unite}</span>
                  </span>
                  {o.designation === "" ? (
                    <em className="texte-secondaire">{t("ressources.ouvrages.sansNom")}</em>
                  ) : (
                    <span className="texte-coupe">{o.designation}</span>
                  )}
                  <span
                    className={incomplet ? "cout-ouvrage debourse-incomplet" : "cout-ouvrage"}
                    data-infobulle={
                      incomplet
                        ? t("ressources.infobulles.debourseIncomplet", {
                            count: cout.lignesEnErreur,
                          })
                        : undefined
                    }
                  >
                    {incomplet && "⚠ "}
                    <bdi dir="ltr">{cout ? formaterMontant(cout.total, devise, langue) : "—"}</bdi>
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      </aside>
      {ouvrage && (
        <EditeurOuvrage
          key={ouvrage.id}
          ouvrage={ouvrage}
          etat={etat}
          noyau={noyau}
          heuresParJour={heuresParJour}
          nouvelId={nouvelId}
          choisir={setChoisi}
        />
      )}
    </div>
  );
}

const SANS_PRIX = {};
