// The actual costs of a project: an entry line driven by the keyboard (Enter adds, Tab moves on,
// a block pasted from a spreadsheet adds every row or none) and the entries, last added first,
// each one can be changed through the same line or deleted.
import { useRef, useState, type ClipboardEvent, type SyntheticEvent } from "react";
import { useTranslation } from "react-i18next";
import { date } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import type { CategorieCout, CoutReel } from "../../enregistrements/couts";
import { RACINE } from "../../enregistrements/metre";
import { formaterMontant } from "../../valeurs/format";
import { useCouts } from "../couts";
import { estBlocColle, lireCollage, type ErreurCollage } from "./collage";
import { CATEGORIES_COUT, verifierCout, type SaisieCout } from "./saisieCout";

export interface LotBudget {
  readonly id: string;
  readonly code: string;
  readonly designation: string;
}

interface ProprietesCoutsReels {
  readonly affaireId: string;
  readonly lots: readonly LotBudget[];
  readonly devise: string;
  readonly modifiable: boolean;
  /** Today as "YYYY-MM-DD" (UTC). */
  readonly aujourdhui: string;
  readonly nouvelId: () => string;
}

type Message =
  | { readonly genre: "collage"; readonly erreurs: readonly ErreurCollage[] }
  | { readonly genre: "colles"; readonly nombre: number };

export function CoutsReels(p: ProprietesCoutsReels) {
  const { affaireId, lots, modifiable } = p;
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const couts = useCouts((etat) => etat.lire(affaireId));
  const { ajouter, modifier, supprimer } = useCouts.getState();
  const vierge = (): SaisieCout => ({
    date: p.aujourdhui,
    libelle: "",
    reference: "",
    montant: "",
    categorie: "materiau",
    lotId: lots[0]?.id ?? RACINE,
  });
  const [saisie, setSaisie] = useState<SaisieCout>(vierge);
  const [enModification, setEnModification] = useState<string | null>(null);
  const [message, setMessage] = useState<Message | null>(null);
  const champLibelle = useRef<HTMLInputElement>(null);
  const idsLots = lots.map(({ id }) => id);
  const verifie = verifierCout(saisie, idsLots, langue);
  const libelleLot = (id: string) => {
    const lot = lots.find((l) => l.id === id);
    return lot ? [lot.code, lot.designation].filter(Boolean).join(" ") : t("budget.horsLot");
  };
  const changer = (champs: Partial<SaisieCout>) => {
    setSaisie((courante) => ({ ...courante, ...champs }));
  };
  const recommencer = (courante: SaisieCout) => {
    setSaisie({ ...courante, libelle: "", reference: "", montant: "" });
    setEnModification(null);
    champLibelle.current?.focus();
  };

  const enregistrer = (evenement: SyntheticEvent) => {
    evenement.preventDefault();
    if (!modifiable || verifie.erreurs) return;
    if (enModification === null) ajouter(affaireId, [{ ...verifie.cout, id: p.nouvelId() }]);
    else modifier(affaireId, { ...verifie.cout, id: enModification });
    setMessage(null);
    recommencer(saisie);
  };

  const coller = (evenement: ClipboardEvent<HTMLFormElement>) => {
    const texte = evenement.clipboardData.getData("text/plain");
    if (!modifiable || !estBlocColle(texte)) return;
    evenement.preventDefault();
    const collage = lireCollage(texte, {
      langue,
      lots,
      horsLot: t("budget.horsLot"),
      categories: Object.fromEntries(
        CATEGORIES_COUT.map((c) => [c, t(`budget.categories.${c}`)]),
      ) as Record<CategorieCout, string>,
      lotParDefaut: saisie.lotId,
      categorieParDefaut: saisie.categorie,
    });
    if (collage.erreurs) {
      setMessage({ genre: "collage", erreurs: collage.erreurs });
      return;
    }
    ajouter(
      affaireId,
      collage.couts.map((cout) => ({ ...cout, id: p.nouvelId() })),
    );
    setMessage({ genre: "colles", nombre: collage.couts.length });
  };

  const ouvrir = (cout: CoutReel) => {
    const { id, ...champs } = cout;
    setSaisie(champs);
    setEnModification(id);
    setMessage(null);
    champLibelle.current?.focus();
  };

  return (
    <section className="couts-reels" aria-labelledby="couts-reels-titre">
      <h3 id="couts-reels-titre">{t("budget.couts.titre")}</h3>
      <p className="texte-secondaire">{t("budget.couts.clavier")}</p>
      <form
        className="saisie-cout"
        onSubmit={enregistrer}
        onPaste={coller}
        onKeyDown={(evenement) => {
          if (evenement.key === "Escape" && enModification !== null) recommencer(vierge());
        }}
      >
        <label className="champ">
          <span>{t("budget.couts.date")}</span>
          <input
            type="date"
            value={saisie.date}
            required
            disabled={!modifiable}
            onChange={(e) => {
              changer({ date: e.target.value });
            }}
          />
        </label>
        <label className="champ champ-libelle">
          <span>{t("budget.couts.libelle")}</span>
          <input
            ref={champLibelle}
            value={saisie.libelle}
            disabled={!modifiable}
            onChange={(e) => {
              changer({ libelle: e.target.value });
            }}
          />
        </label>
        <label className="champ">
          <span>{t("budget.couts.reference")}</span>
          <input
            value={saisie.reference}
            disabled={!modifiable}
            onChange={(e) => {
              changer({ reference: e.target.value });
            }}
          />
        </label>
        <label className="champ">
          <span>{t("budget.couts.lot")}</span>
          <select
            value={saisie.lotId}
            disabled={!modifiable}
            onChange={(e) => {
              changer({ lotId: e.target.value });
            }}
          >
            {[...idsLots, RACINE].map((id) => (
              <option key={id} value={id}>
                {libelleLot(id)}
              </option>
            ))}
          </select>
        </label>
        <label className="champ">
          <span>{t("budget.couts.categorie")}</span>
          <select
            value={saisie.categorie}
            disabled={!modifiable}
            onChange={(e) => {
              changer({ categorie: e.target.value as CategorieCout });
            }}
          >
            {CATEGORIES_COUT.map((categorie) => (
              <option key={categorie} value={categorie}>
                {t(`budget.categories.${categorie}`)}
              </option>
            ))}
          </select>
        </label>
        <label className="champ champ-montant">
          <span>{t("budget.couts.montant")}</span>
          <input
            inputMode="decimal"
            className="nombre"
            value={saisie.montant}
            aria-invalid={
              saisie.montant.trim() !== "" && verifie.erreurs?.includes("montant") === true
            }
            disabled={!modifiable}
            onChange={(e) => {
              changer({ montant: e.target.value });
            }}
          />
        </label>
        <div className="boutons-saisie-cout">
          <button
            type="submit"
            className="bouton bouton-principal"
            disabled={!modifiable || verifie.erreurs !== undefined}
          >
            {t(enModification === null ? "budget.couts.ajouter" : "budget.couts.enregistrer")}
          </button>
          {enModification !== null && (
            <button
              type="button"
              className="bouton"
              onClick={() => {
                recommencer(vierge());
              }}
            >
              {t("budget.couts.annuler")}
            </button>
          )}
        </div>
      </form>
      {message && <MessageCouts message={message} />}
      {couts.length === 0 ? (
        <p className="texte-secondaire">{t("budget.couts.aucun")}</p>
      ) : (
        <table className="tableau tableau-couts">
          <thead>
            <tr>
              <th>{t("budget.couts.date")}</th>
              <th>{t("budget.couts.libelle")}</th>
              <th>{t("budget.couts.lot")}</th>
              <th>{t("budget.couts.categorie")}</th>
              <th className="nombre">{t("budget.couts.montant")}</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {couts.toReversed().map((cout) => (
              <tr key={cout.id} aria-current={cout.id === enModification ? "true" : undefined}>
                <td>{date(cout.date, langue)}</td>
                <td>
                  <bdi>{cout.libelle}</bdi>
                  {cout.reference && (
                    <>
                      {" · "}
                      <bdi>{cout.reference}</bdi>
                    </>
                  )}
                </td>
                <td>
                  <bdi>{libelleLot(cout.lotId)}</bdi>
                </td>
                <td>{t(`budget.categories.${cout.categorie}`)}</td>
                <td className="nombre">{formaterMontant(cout.montant, p.devise, langue)}</td>
                <td className="actions-cout">
                  <button
                    type="button"
                    className="bouton bouton-petit"
                    disabled={!modifiable}
                    onClick={() => {
                      ouvrir(cout);
                    }}
                  >
                    {t("budget.couts.modifier")}
                  </button>
                  <button
                    type="button"
                    className="bouton bouton-petit"
                    disabled={!modifiable}
                    onClick={() => {
                      supprimer(affaireId, cout.id);
                      if (cout.id === enModification) recommencer(vierge());
                    }}
                  >
                    {t("budget.couts.supprimer")}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}

function MessageCouts({ message }: { message: Message }) {
  const { t } = useTranslation();
  if (message.genre === "colles") {
    return (
      <p className="texte-secondaire" role="status">
        {t("budget.couts.colles", { count: message.nombre })}
      </p>
    );
  }
  return (
    <div className="avis" role="alert">
      <p>{t("budget.erreurs.collage")}</p>
      <ul>
        {message.erreurs.map(({ ligne, champ, texte }) => (
          <li key={ligne}>
            {t("budget.erreurs.ligne", { ligne, erreur: t(`budget.erreurs.${champ}`), texte })}
          </li>
        ))}
      </ul>
    </div>
  );
}
