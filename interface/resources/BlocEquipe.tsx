// The crew and output block of the assembly editor: the output per day, the crew members with
// their cost per day, and the crew's cost per day and per unit; every change is one recorded
// update that rebuilds the crew lines.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../commun/i18n/traduction";
import type {
  Bibliotheque,
  EtatRessources,
  MembreEquipe,
  Ouvrage,
} from "../enregistrements/ressources";
import { formaterMontant } from "../valeurs/format";
import { coutParJour, heuresValides, type NoyauOuvrages } from "./couts";
import type { ChampsOuvrage } from "./ouvrages";

interface ProprietesBlocEquipe {
  readonly ouvrage: Ouvrage;
  readonly etat: EtatRessources;
  readonly bibliotheque: Bibliotheque | undefined;
  readonly devise: string;
  readonly heuresParJour: string;
  readonly noyau: NoyauOuvrages;
  readonly nouvelId: () => string;
  readonly modifier: (champs: ChampsOuvrage) => void;
}

/** The text a number field commits: trimmed, its first comma a point. */
const texteNombre = (texte: string) => texte.trim().replace(",", ".");

function ChampNombre(p: {
  readonly valeur: string;
  readonly etiquette: string;
  readonly valider: (valeur: string) => void;
}) {
  const [texte, setTexte] = useState<string | undefined>(undefined);
  const valider = () => {
    if (texte === undefined) return;
    const valeur = texteNombre(texte);
    setTexte(undefined);
    if (valeur !== p.valeur) p.valider(valeur);
  };
  return (
    <input
      className="champ-nombre"
      dir="ltr"
      aria-label={p.etiquette}
      value={texte ?? p.valeur}
      onChange={(evenement) => {
        setTexte(evenement.target.value);
      }}
      onBlur={valider}
      onKeyDown={(evenement) => {
        if (evenement.key === "Enter") valider();
      }}
    />
  );
}

export function BlocEquipe(p: ProprietesBlocEquipe) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { ouvrage, etat, noyau, heuresParJour, devise } = p;
  const equipe = ouvrage.equipe ?? [];
  const rendement = ouvrage.rendement ?? "";
  const [ouvert, setOuvert] = useState(equipe.length > 0 || rendement !== "");
  const unite = ouvrage.unite || "u";
  const heures = heuresValides(noyau, heuresParJour);

  const membres = etat.ordreRessources.flatMap((id) => {
    const r = etat.ressources[id];
    return r && (r.nature === "main_oeuvre" || r.nature === "materiel") ? [r] : [];
  });
  const couts = equipe.map((membre) => {
    const ressource = etat.ressources[membre.ressourceId];
    const prix = p.bibliotheque?.prix[membre.ressourceId]?.valeur;
    const cout = ressource ? coutParJour(noyau, prix, ressource.unite, heuresParJour) : undefined;
    const temps = ressource
      ? noyau.tempsParUnite(membre.nombre, ressource.unite, rendement || "1", heuresParJour)
      : undefined;
    return { membre, ressource, cout, uniteInvalide: temps !== undefined && !temps.ok };
  });
  const avecCout = couts.flatMap((c) =>
    c.cout === undefined ? [] : [{ nombre: c.membre.nombre || "0", coutParJour: c.cout }],
  );
  const jour = avecCout.length > 0 ? noyau.coutEquipeParUnite(avecCout, "1") : undefined;
  const parUnite =
    avecCout.length === couts.length && couts.length > 0 && rendement !== ""
      ? noyau.coutEquipeParUnite(avecCout, rendement)
      : undefined;
  const coutJour = jour?.ok && !/^-|^0$/u.test(jour.resultat) ? jour.resultat : undefined;

  const changerMembre = (id: string, champs: Partial<MembreEquipe>) => {
    p.modifier({ equipe: equipe.map((m) => (m.id === id ? { ...m, ...champs } : m)) });
  };

  return (
    <section className="bloc-equipe">
      <button
        type="button"
        className="titre-equipe"
        aria-expanded={ouvert}
        onClick={() => {
          setOuvert(!ouvert);
        }}
      >
        {ouvert ? "▾" : "▸"} {t("ressources.equipe.titre")}
        {!ouvert && rendement !== "" && (
          <span className="texte-secondaire">
            {" · "}
            {t("ressources.equipe.resume", { rendement, unite, nombre: equipe.length })}
          </span>
        )}
      </button>
      {ouvert && (
        <div className="contenu-equipe">
          <p className="texte-secondaire">
            {t("ressources.equipe.aide", { heures: heuresParJour })}
          </p>
          {!heures && (
            <p className="message-erreur" role="alert">
              {t("ressources.equipe.heuresInvalides")}
            </p>
          )}
          <label className="champ-rendement">
            <span>{t("ressources.equipe.rendement")}</span>
            <ChampNombre
              valeur={rendement}
              etiquette={t("ressources.equipe.rendement")}
              valider={(valeur) => {
                p.modifier({ rendement: valeur });
              }}
            />
            <span>{t("ressources.equipe.parJour", { unite })}</span>
          </label>
          {equipe.length > 0 && (
            <table className="tableau table-equipe">
              <thead>
                <tr>
                  <th>{t("ressources.equipe.membre")}</th>
                  <th>{t("ressources.equipe.nombre")}</th>
                  <th>{t("ressources.colonnes.unite")}</th>
                  <th className="colonne-montant">{t("ressources.equipe.coutJour")}</th>
                  <th />
                </tr>
              </thead>
              <tbody>
                {couts.map(({ membre, ressource, cout, uniteInvalide }) => (
                  <tr key={membre.id}>
                    <td>
                      <select
                        aria-label={t("ressources.equipe.membre")}
                        value={membre.ressourceId}
                        onChange={(evenement) => {
                          changerMembre(membre.id, { ressourceId: evenement.target.value });
                        }}
                      >
                        <option value="">{t("ressources.composition.choisir")}</option>
                        {membres.map((r) => (
                          <option key={r.id} value={r.id}>
                            {`${r.designation || r.code} · ${t(`ressources.natures.${r.nature}`)}`}
                          </option>
                        ))}
                      </select>
                    </td>
                    <td>
                      <ChampNombre
                        valeur={membre.nombre}
                        etiquette={t("ressources.equipe.nombre")}
                        valider={(nombre) => {
                          changerMembre(membre.id, { nombre });
                        }}
                      />
                    </td>
                    <td
                      className={uniteInvalide ? "unite-invalide" : undefined}
                      data-infobulle={uniteInvalide ? t("ressources.equipe.uniteTemps") : undefined}
                    >
                      {uniteInvalide && "⚠ "}
                      {ressource?.unite ?? ""}
                    </td>
                    <td className="colonne-montant">
                      <bdi dir="ltr">
                        {cout === undefined ? "—" : formaterMontant(cout, devise, langue)}
                      </bdi>
                    </td>
                    <td>
                      <button
                        type="button"
                        className="bouton bouton-petit"
                        aria-label={t("ressources.equipe.retirer")}
                        data-infobulle={t("ressources.equipe.retirer")}
                        onClick={() => {
                          p.modifier({ equipe: equipe.filter((m) => m.id !== membre.id) });
                        }}
                      >
                        ×
                      </button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
          <div className="pied-equipe">
            <button
              type="button"
              className="bouton bouton-petit"
              onClick={() => {
                p.modifier({
                  equipe: [...equipe, { id: p.nouvelId(), ressourceId: "", nombre: "1" }],
                });
              }}
            >
              + {t("ressources.equipe.ajouter")}
            </button>
            {coutJour !== undefined && (
              <span className="cout-equipe">
                {t("ressources.equipe.coutEquipe", {
                  jour: formaterMontant(coutJour, devise, langue),
                })}
                {parUnite?.ok &&
                  ` · ${t("ressources.equipe.coutParUnite", {
                    montant: formaterMontant(parUnite.resultat, devise, langue),
                    unite,
                  })}`}
              </span>
            )}
          </div>
        </div>
      )}
    </section>
  );
}
