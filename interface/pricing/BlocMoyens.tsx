// The detailed site costs: lines of supervision, installation, guarding, shared plant and
// others, their total from the core, and the site-cost rate they give over the project's direct
// cost, which can be applied to K.
import { useTranslation } from "react-i18next";
import { langueCourante } from "../commun/i18n/traduction";
import type { MoyenChantier, PrixProjet } from "../enregistrements/prix";
import type { FiguresProjet } from "../valeurs/chiffrage";
import { formaterMontant, formaterNombre } from "../valeurs/format";
import { IconeAlerte } from "../takeoff/icones";
import { definirMoyens, definirPourcentProjet } from "./changements";
import { useNoyauPrix } from "./noyauPrix";

const CATEGORIES: readonly MoyenChantier["categorie"][] = [
  "encadrement",
  "installation",
  "gardiennage",
  "materiel",
  "autre",
];
const MODES: readonly MoyenChantier["mode"][] = ["forfait", "mois", "jour"];

const ligneVide = (categorie: MoyenChantier["categorie"], mode: MoyenChantier["mode"]) => ({
  id: crypto.randomUUID(),
  categorie,
  designation: "",
  mode,
  montant: "",
  duree: "",
  nombre: "",
});

/** A typed amount as stored: every blank removed, the first comma made a point. */
const nettoyerMontant = (texte: string) => texte.replace(/\s/g, "").replace(",", ".");

interface ProprietesBlocMoyens {
  readonly modifiable: boolean;
  readonly prix: PrixProjet;
  readonly figures: FiguresProjet | undefined;
  readonly appliquer: (change: (prix: PrixProjet) => PrixProjet) => void;
}

export function BlocMoyens(p: ProprietesBlocMoyens) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyauPrix();
  const moyens = p.prix.moyens ?? [];
  const devise = p.figures?.devise ?? "";
  const debourseProjet = p.figures?.moyens.debourseProjet ?? null;
  const totaux = noyau.totauxMoyens(moyens, debourseProjet);
  const resultat = totaux.ok ? totaux.resultat : null;
  const incomplets = p.figures?.moyens.postesIncomplets ?? 0;
  const montant = (texte: string) => formaterMontant(texte, devise, langue);

  const remplacer = (suivants: readonly MoyenChantier[]) => {
    p.appliquer((record) => definirMoyens(record, suivants));
  };
  const modifier = (id: string, champs: Partial<MoyenChantier>) => {
    const ligne = moyens.find((m) => m.id === id);
    if (!ligne || Object.entries(champs).every(([c, v]) => ligne[c as keyof MoyenChantier] === v))
      return;
    remplacer(moyens.map((m) => (m.id === id ? { ...m, ...champs } : m)));
  };
  const champTexte = (ligne: MoyenChantier, champ: "montant" | "duree" | "nombre") => (
    <input
      key={`${ligne.id}-${champ}-${ligne[champ]}`}
      className="champ-moyen"
      inputMode="decimal"
      dir="ltr"
      aria-label={t(`prix.moyens.colonnes.${champ}`)}
      defaultValue={champ === "duree" && ligne.mode === "forfait" ? "" : ligne[champ]}
      disabled={!p.modifiable || (champ === "duree" && ligne.mode === "forfait")}
      onBlur={(e) => {
        modifier(ligne.id, { [champ]: nettoyerMontant(e.target.value) });
      }}
    />
  );
  const taux = resultat?.pourcent ?? null;

  return (
    <div className="bloc-moyens">
      <h3>{t("prix.moyens.titre")}</h3>
      <p className="champ-aide">{t("prix.moyens.aide")}</p>
      {moyens.length > 0 && (
        <table className="table-moyens">
          <thead>
            <tr>
              {(
                ["categorie", "designation", "mode", "montant", "duree", "nombre", "total"] as const
              ).map((colonne) => (
                <th key={colonne}>{t(`prix.moyens.colonnes.${colonne}`)}</th>
              ))}
              <th />
            </tr>
          </thead>
          <tbody>
            {moyens.map((ligne, index) => {
              const total = resultat?.lignes[index] ?? null;
              return (
                <tr key={ligne.id}>
                  <td>
                    <select
                      aria-label={t("prix.moyens.colonnes.categorie")}
                      value={ligne.categorie}
                      disabled={!p.modifiable}
                      onChange={(e) => {
                        modifier(ligne.id, {
                          categorie: e.target.value as MoyenChantier["categorie"],
                        });
                      }}
                    >
                      {CATEGORIES.map((c) => (
                        <option key={c} value={c}>
                          {t(`prix.moyens.categories.${c}`)}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <input
                      key={`${ligne.id}-designation-${ligne.designation}`}
                      aria-label={t("prix.moyens.colonnes.designation")}
                      defaultValue={ligne.designation}
                      placeholder={t(`prix.moyens.exemples.${ligne.categorie}`)}
                      disabled={!p.modifiable}
                      onBlur={(e) => {
                        modifier(ligne.id, { designation: e.target.value });
                      }}
                    />
                  </td>
                  <td>
                    <select
                      aria-label={t("prix.moyens.colonnes.mode")}
                      value={ligne.mode}
                      disabled={!p.modifiable}
                      onChange={(e) => {
                        modifier(ligne.id, { mode: e.target.value as MoyenChantier["mode"] });
                      }}
                    >
                      {MODES.map((m) => (
                        <option key={m} value={m}>
                          {t(`prix.moyens.modes.${m}`)}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td>{champTexte(ligne, "montant")}</td>
                  <td>{champTexte(ligne, "duree")}</td>
                  <td>{champTexte(ligne, "nombre")}</td>
                  <td className="grille-numerique">
                    {total === null ? (
                      <span
                        className="marque-verification"
                        role="img"
                        aria-label={t("prix.moyens.incomplete")}
                        data-infobulle={t("prix.moyens.incomplete")}
                      >
                        <IconeAlerte />
                      </span>
                    ) : (
                      montant(total)
                    )}
                  </td>
                  <td>
                    <button
                      type="button"
                      className="bouton bouton-petit"
                      disabled={!p.modifiable}
                      onClick={() => {
                        remplacer(moyens.filter((m) => m.id !== ligne.id));
                      }}
                    >
                      {t("prix.moyens.retirer")}
                    </button>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {moyens.length === 0 ? (
        <button
          type="button"
          className="bouton"
          disabled={!p.modifiable}
          onClick={() => {
            remplacer([
              ligneVide("encadrement", "mois"),
              ligneVide("installation", "forfait"),
              ligneVide("gardiennage", "mois"),
              ligneVide("materiel", "mois"),
            ]);
          }}
        >
          {t("prix.moyens.demarrer")}
        </button>
      ) : (
        <button
          type="button"
          className="bouton"
          disabled={!p.modifiable}
          onClick={() => {
            remplacer([...moyens, ligneVide("autre", "forfait")]);
          }}
        >
          {t("prix.moyens.ajouter")}
        </button>
      )}
      {resultat && (
        <p className="moyens-resume">
          {t("prix.moyens.total", { montant: montant(resultat.total) })}
          {" · "}
          {t("prix.moyens.debourse", { montant: montant(debourseProjet ?? "0") })}
          {" · "}
          {taux === null ? (
            t("prix.moyens.sansDebourse")
          ) : (
            <>
              {t("prix.moyens.taux", { taux: `${formaterNombre(taux, langue, 2)} %` })}{" "}
              <button
                type="button"
                className="bouton bouton-petit"
                disabled={!p.modifiable || p.prix.k.fraisChantier === taux}
                onClick={() => {
                  p.appliquer((record) => definirPourcentProjet(record, "fraisChantier", taux));
                }}
              >
                {t("prix.moyens.appliquer")}
              </button>
            </>
          )}
        </p>
      )}
      {resultat && (resultat.lignesEnErreur > 0 || incomplets > 0) && (
        <p className="champ-aide">
          {[
            resultat.lignesEnErreur > 0 &&
              t("prix.moyens.lignesIncompletes", { count: resultat.lignesEnErreur }),
            incomplets > 0 && t("prix.moyens.postesIncomplets", { count: incomplets }),
          ]
            .filter(Boolean)
            .join(" · ")}
        </p>
      )}
      <p className="champ-aide">{t("prix.moyens.attention")}</p>
    </div>
  );
}
