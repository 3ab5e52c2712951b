// The comparison of two tender versions, or of a version and the study in progress, line by
// line: every difference and total comes from the core's comparison.
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { signe } from "../../commun/decimales";
import { date } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import { useNoyau } from "../../resources/noyauPage";
import type { LigneComparaison } from "../../valeurs/chiffrage";
import {
  formaterDixiemes,
  formaterMontant,
  formaterQuantite,
  type LangueAffichage,
  type OptionsSigne,
} from "../../valeurs/format";
import { useParametres } from "../parametres";
import { useVersions } from "../versions";
import {
  choixInitiaux,
  choixVersions,
  deviseComparaison,
  photographieActuelle,
} from "./comparaison";
import "./offre.css";

export interface ProprietesDialogueComparaison {
  readonly affaire: Pick<Affaire, "id" | "statut" | "devise">;
  readonly fermer: () => void;
}

const SIGNE: OptionsSigne = { signe: true };

const TEINTES = { "-1": "ecart-negatif", "0": "", "1": "ecart-positif" } as const;

function teinte(texte: string): string {
  return TEINTES[String(signe(texte)) as keyof typeof TEINTES];
}

interface Formats {
  readonly langue: LangueAffichage;
  readonly argent: (texte: string, options?: OptionsSigne) => string;
}

/** A value of one side, with the signed difference under it when not 0. */
function Valeur({
  valeur,
  ecart,
  formater,
}: {
  valeur: string | null | undefined;
  ecart?: string | null;
  formater: (texte: string, options?: OptionsSigne) => string;
}) {
  return (
    <>
      {valeur == null ? "—" : formater(valeur)}
      {ecart != null && signe(ecart) !== 0 && (
        <span className={`ecart-sous ${teinte(ecart)}`}>{formater(ecart, SIGNE)}</span>
      )}
    </>
  );
}

function Ligne({ ligne, formats }: { ligne: LigneComparaison; formats: Formats }) {
  const { t } = useTranslation();
  const quantite = (texte: string, options?: OptionsSigne) =>
    formaterQuantite(texte, formats.langue, options);
  const classe = { ajoute: "ligne-ajoutee", retire: "ligne-retiree", modifie: "", identique: "" }[
    ligne.statut
  ];
  return (
    <tr className={classe} data-statut={ligne.statut}>
      <td>{ligne.code}</td>
      <td>
        {ligne.designation}
        {(ligne.statut === "ajoute" || ligne.statut === "retire") && (
          <span className="statut-comparaison">{t(`versions.statuts.${ligne.statut}`)}</span>
        )}
      </td>
      <td className="nombre">
        <Valeur valeur={ligne.a?.quantite} formater={quantite} />
      </td>
      <td className="nombre">
        <Valeur valeur={ligne.b?.quantite} ecart={ligne.ecartQuantite} formater={quantite} />
      </td>
      <td className="nombre">
        <Valeur valeur={ligne.a?.pu} formater={formats.argent} />
      </td>
      <td className="nombre">
        <Valeur valeur={ligne.b?.pu} ecart={ligne.ecartPu} formater={formats.argent} />
      </td>
      <td className={`nombre ${teinte(ligne.ecartMontant)}`}>
        {signe(ligne.ecartMontant) !== 0 && formats.argent(ligne.ecartMontant, SIGNE)}
      </td>
    </tr>
  );
}

export function DialogueComparaison({ affaire, fermer }: ProprietesDialogueComparaison) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyau();
  const dialogue = useRef<HTMLDialogElement>(null);
  const versions = useVersions((etat) => etat.lire(affaire.id));
  const deviseEntreprise = useParametres((etat) => etat.devise);
  // the study in progress is photographed once per opening, from the records as they are then
  const [actuelle] = useState(() => photographieActuelle(noyau, affaire));
  const choix = useMemo(() => choixVersions(versions, actuelle), [versions, actuelle]);
  const [{ a, b }, setChoisis] = useState(() => choixInitiaux(choix));
  const [seulementEcarts, setSeulementEcarts] = useState(true);

  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const lignesDe = (cle: string) => choix.find((c) => c.cle === cle)?.lignes ?? [];
  const reponse = noyau.comparerVersions(lignesDe(a), lignesDe(b));
  const comparaison = reponse.ok ? reponse.resultat : undefined;
  const devise = deviseComparaison(actuelle, versions, deviseEntreprise);
  const formats: Formats = {
    langue,
    argent: (texte, options) => formaterMontant(texte, devise, langue, options),
  };
  const lignes = (comparaison?.lignes ?? []).filter(
    (ligne) => !seulementEcarts || ligne.statut !== "identique",
  );
  const libelle = (cle: string) => {
    const version = choix.find((c) => c.cle === cle)?.version;
    return version
      ? t("versions.version", { numero: version.numero, date: date(version.date, langue) })
      : t("versions.actuelle");
  };
  const selecteur = (cote: "a" | "b") => (
    <label className="champ">
      <span>{t(`versions.${cote}`)}</span>
      <select
        value={cote === "a" ? a : b}
        onChange={(evenement) => {
          const cle = evenement.target.value;
          setChoisis((courants) => ({ ...courants, [cote]: cle }));
        }}
      >
        {choix.map(({ cle }) => (
          <option key={cle} value={cle}>
            {libelle(cle)}
          </option>
        ))}
      </select>
    </label>
  );

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-comparaison"
      aria-labelledby="comparaison-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        fermer();
      }}
    >
      <div className="dialogue-contenu">
        <h2 id="comparaison-titre">{t("versions.titre")}</h2>
        <div className="choix-comparaison">
          {selecteur("a")}
          {selecteur("b")}
          <label className="case-offre">
            <input
              type="checkbox"
              checked={seulementEcarts}
              onChange={(evenement) => {
                setSeulementEcarts(evenement.target.checked);
              }}
            />
            {t("versions.seulementEcarts")}
          </label>
        </div>
        {lignes.length === 0 ? (
          <p className="texte-secondaire aucun-ecart">{t("versions.aucunEcart")}</p>
        ) : (
          <div className="comparaison-defilement">
            <table className="tableau tableau-comparaison">
              <thead>
                <tr>
                  <th>{t("metre.colonnes.code")}</th>
                  <th>{t("metre.colonnes.designation")}</th>
                  <th className="nombre">{t("versions.colonnes.qa")}</th>
                  <th className="nombre">{t("versions.colonnes.qb")}</th>
                  <th className="nombre">{t("versions.colonnes.pua")}</th>
                  <th className="nombre">{t("versions.colonnes.pub")}</th>
                  <th className="nombre">{t("versions.colonnes.ecart")}</th>
                </tr>
              </thead>
              <tbody>
                {lignes.map((ligne) => (
                  <Ligne key={ligne.id} ligne={ligne} formats={formats} />
                ))}
              </tbody>
            </table>
          </div>
        )}
        {comparaison && (
          <footer className="pied-comparaison">
            <span>{t("versions.totalA", { montant: formats.argent(comparaison.totalA) })}</span>
            <span>{t("versions.totalB", { montant: formats.argent(comparaison.totalB) })}</span>
            <strong className={signe(comparaison.ecart) < 0 ? "ecart-negatif" : "ecart-positif"}>
              {t("versions.ecart", {
                montant: formats.argent(comparaison.ecart, SIGNE),
                pourcent:
                  comparaison.pourcent === null
                    ? "—"
                    : formaterDixiemes(comparaison.pourcent, langue, SIGNE),
              })}
            </strong>
          </footer>
        )}
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={fermer}>
            {t("hausse.fermer")}
          </button>
        </div>
      </div>
    </dialog>
  );
}
