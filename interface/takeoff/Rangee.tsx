// One row of the take-off grid: a lot, an item or a measurement line, drawn cell by cell with
// what the core computed for it.
import { memo, type CSSProperties, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { formaterQuantite } from "../valeurs/format";
import type { CodeLangue } from "../commun/i18n/traduction";
import type { LigneMetre, NoeudMetre, Poste } from "../enregistrements/metre";
import type { CalculsMetre } from "./calculs";
import type { CodeVerification, ResultatLigne, ResultatPoste } from "../valeurs/metre";
import {
  COLONNES,
  DIMENSIONS,
  idCellule,
  modifiableDans,
  motifSansObjet,
  type IdColonne,
} from "./cellules";
import { Editeur } from "./Editeur";
import type { EditeurOuvert, StoreGrille } from "./etatGrille";
import {
  IconeAlerte,
  IconeChevron,
  IconeDeduction,
  IconeLigne,
  IconeLot,
  IconePoste,
} from "./icones";
import { useTextesFixes } from "../commun/i18n/textesFixes";

export interface ProprietesRangee {
  readonly noeud: NoeudMetre;
  readonly profondeur: number;
  readonly aEnfants: boolean;
  readonly rang: number;
  readonly debut: number;
  /** Whether the page may edit the take-off. */
  readonly modifiable: boolean;
  /** The unit the row is measured in: an item's own, a line's item's. */
  readonly uniteMesure: string;
  readonly calculs: CalculsMetre;
  readonly resultatLigne: ResultatLigne | undefined;
  readonly resultatPoste: ResultatPoste | undefined;
  readonly verifications: readonly CodeVerification[] | undefined;
  readonly compte: number;
  readonly aLignes: boolean;
  readonly replie: boolean;
  readonly colonneChoisie: IdColonne | undefined;
  readonly editeur: EditeurOuvert | undefined;
  readonly surlignage: "danger" | "accent" | undefined;
  readonly anneau: boolean;
  /** Given to the row whose cell is being edited, for the unit picker. */
  readonly unitesRecentes: (() => readonly string[]) | undefined;
  readonly langue: CodeLangue;
  readonly grille: StoreGrille;
  readonly focaliser: () => void;
}

function classeRangee(noeud: NoeudMetre, profondeur: number): string {
  if (noeud.type === "lot") return profondeur === 0 ? "rangee-lot" : "rangee-sous-lot";
  if (noeud.type === "poste") return "rangee-poste";
  return noeud.deduction ? "rangee-ligne rangee-deduction" : "rangee-ligne";
}

const IconeType = ({ noeud }: { noeud: NoeudMetre }) => {
  if (noeud.type === "lot") return <IconeLot />;
  if (noeud.type === "poste") return <IconePoste />;
  return noeud.deduction ? <IconeDeduction /> : <IconeLigne />;
};

function RangeeMetre(p: ProprietesRangee) {
  const { t } = useTranslation();
  const texte = useTextesFixes();
  const { noeud, profondeur, calculs, langue, grille } = p;
  const nombre = (valeur: string) => formaterQuantite(valeur, langue);
  const dimensionsUtiles = noeud.type === "ligne" ? calculs.dimensionsUnite(p.uniteMesure) : [];

  const designation = () => (
    <>
      <span className="guides" style={{ inlineSize: 6 + 18 * profondeur }} aria-hidden="true" />
      {p.aEnfants ? (
        <button
          type="button"
          className={p.replie ? "bascule bascule-repliee" : "bascule"}
          tabIndex={-1}
          aria-expanded={!p.replie}
          aria-label={t(p.replie ? "metre.deplier" : "metre.replier")}
          data-infobulle={t(p.replie ? "metre.deplier" : "metre.replier")}
          onMouseDown={(evenement) => {
            evenement.preventDefault();
            evenement.stopPropagation();
            grille.getState().basculerRepli(noeud.id);
            p.focaliser();
          }}
        >
          <IconeChevron />
        </button>
      ) : (
        <span className="bascule-vide" />
      )}
      <span className="type-noeud">
        <IconeType noeud={noeud} />
      </span>
      {noeud.designation === "" ? (
        <span className="indication">{texte(`metre.indications.${noeud.type}`)}</span>
      ) : (
        <bdi className="texte-coupe" data-infobulle-tronque="">
          {noeud.designation}
        </bdi>
      )}
      {p.verifications && p.verifications.length > 0 && (
        <span
          className="marque-verification"
          role="img"
          aria-label={texte("diagnostics.titre")}
          data-infobulle={texte("diagnostics.titre")}
          data-infobulle-detail={p.verifications
            .map((code) => texte(`diagnostics.codes.${code}`))
            .join(" · ")}
        >
          <IconeAlerte />
        </span>
      )}
      {noeud.type === "lot" && p.compte > 0 && (
        <span className="compteur">{t("metre.compteurs.postes", { count: p.compte })}</span>
      )}
      {noeud.type === "poste" && p.aLignes && (
        <span className="compteur">{t("metre.compteurs.lignes", { count: p.compte })}</span>
      )}
    </>
  );

  const unite = (poste: Poste) => {
    if (poste.unite === "")
      return <span className="indication">{texte("metre.indications.unite")}</span>;
    const { code, connue } = calculs.normaliserUnite(poste.unite);
    if (!connue) {
      return (
        <bdi
          className="unite-inconnue"
          data-infobulle={texte("metre.infobulles.uniteInconnue")}
          data-infobulle-detail={texte("metre.infobulles.uniteInconnueDetail")}
        >
          {poste.unite}
        </bdi>
      );
    }
    const formule = [
      "Nb",
      ...calculs.dimensionsUnite(code).map((d) => texte(`metre.colonnes.${d}`)),
    ];
    return (
      <span
        data-infobulle={texte(`metre.unites.libelles.${code.replace("²", "2").replace("³", "3")}`)}
        data-infobulle-detail={t("metre.unites.calcul", { formule: formule.join(" × ") })}
      >
        {poste.unite}
      </span>
    );
  };

  const resumeFormule = (ligneMetre: LigneMetre) => {
    const utiles = dimensionsUtiles.map((d) => ligneMetre[d]);
    if (ligneMetre.nombre === "" && utiles.every((valeur) => valeur === "")) {
      return <span className="indication">{texte("metre.indications.formule")}</span>;
    }
    const facteurs = [
      ...(ligneMetre.nombre === "" ? [] : [nombre(ligneMetre.nombre)]),
      ...utiles.map((valeur) => (valeur === "" ? "?" : nombre(valeur))),
    ];
    return (
      <span className="indication resume-formule" dir="ltr">
        {(ligneMetre.deduction ? "− " : "") + facteurs.join(" × ")}
      </span>
    );
  };

  const quantiteLigne = (resultat: ResultatLigne | undefined, deduction: boolean) => {
    if (!resultat) return null;
    if (resultat.ok) {
      return (
        <span className={deduction ? "calcule calcule-deduction" : "calcule"} dir="ltr">
          {nombre(resultat.quantite)}
        </span>
      );
    }
    const alerte =
      resultat.erreur === "incomplet" && resultat.dimension
        ? t("metre.infobulles.manquante", {
            dimension: texte(`metre.infobulles.colonnes.${resultat.dimension}.titre`),
          })
        : texte("metre.infobulles.invalide");
    return (
      <span className="alerte-quantite" role="img" aria-label={alerte} data-infobulle={alerte}>
        <IconeAlerte />
      </span>
    );
  };

  const quantitePoste = (poste: Poste) => {
    const resultat = p.resultatPoste;
    const origine = resultat?.origine ?? null;
    const detail =
      resultat && resultat.lignesEnErreur > 0
        ? t("metre.infobulles.lignesEnErreur", { count: resultat.lignesEnErreur })
        : origine === "calculee"
          ? texte("metre.infobulles.verrouillee")
          : undefined;
    return (
      <>
        {origine && (
          <span
            className={`badge-origine badge-${origine}`}
            data-infobulle={texte(`metre.infobulles.origine.${origine}`)}
            data-infobulle-detail={detail}
          >
            {texte(`metre.origine.${origine}`)}
          </span>
        )}
        {p.aLignes ? (
          <span className="calcule total-poste">
            {resultat && resultat.lignesEnErreur > 0 && <IconeAlerte />}
            <bdi dir="ltr">{nombre(resultat?.quantite ?? "")}</bdi>
          </span>
        ) : (
          <span dir="ltr">{nombre(poste.quantiteSaisie)}</span>
        )}
      </>
    );
  };

  const contenu = (colonne: IdColonne): ReactNode => {
    if (colonne === "designation") return designation();
    if (colonne === "code") {
      return noeud.type === "ligne" ? null : (
        <bdi className="texte-coupe" data-infobulle-tronque="">
          {noeud.code}
        </bdi>
      );
    }
    if (noeud.type === "lot") return null;
    if (noeud.type === "poste") {
      if (colonne === "unite") return unite(noeud);
      if (colonne === "quantite") return quantitePoste(noeud);
      return null;
    }
    if (colonne === "nombre" || DIMENSIONS.includes(colonne as never)) {
      return <bdi dir="ltr">{nombre(noeud[colonne as "nombre"])}</bdi>;
    }
    if (colonne === "formule") {
      return noeud.formule === "" ? (
        resumeFormule(noeud)
      ) : (
        <span className="texte-coupe formule" dir="ltr" data-infobulle-tronque="">
          {noeud.formule}
        </span>
      );
    }
    if (colonne === "quantite") return quantiteLigne(p.resultatLigne, noeud.deduction);
    return null;
  };

  const classes = [
    "rangee",
    classeRangee(noeud, profondeur),
    p.surlignage ? `rangee-surlignee-${p.surlignage}` : "",
    p.anneau ? "rangee-anneau" : "",
    p.colonneChoisie ? "rangee-choisie" : "",
  ];
  const style: CSSProperties = { transform: `translateY(${p.debut}px)` };
  const entourage = { unite: p.uniteMesure, aLignes: p.aLignes };

  return (
    <div
      className={classes.join(" ")}
      role="row"
      aria-rowindex={p.rang + 2}
      aria-level={profondeur + 1}
      aria-selected={p.colonneChoisie !== undefined}
      style={style}
    >
      {COLONNES.map((colonne, index) => {
        const id = colonne.id;
        const motif = motifSansObjet(entourage, noeud, id, calculs.dimensionsUnite);
        const modifiable = modifiableDans(
          p.modifiable,
          entourage,
          noeud,
          id,
          calculs.dimensionsUnite,
        );
        const choisie = p.colonneChoisie === id;
        const edite = p.editeur?.colonne === id ? p.editeur : undefined;
        const decalage =
          id === "code" ? 6 + 8 * Math.min(profondeur, 3) : id === "designation" ? 0 : undefined;
        const unite = noeud.type === "ligne" ? p.uniteMesure : "";
        return (
          <div
            key={id}
            id={idCellule(noeud.id, id)}
            role="gridcell"
            aria-colindex={index + 1}
            aria-selected={choisie}
            aria-readonly={!modifiable}
            className={[
              "cellule",
              `cellule-${id}`,
              colonne.numerique ? "cellule-numerique" : "",
              modifiable ? "cellule-modifiable" : "",
              motif ? "cellule-sans-objet" : "",
              choisie ? "cellule-choisie" : "",
            ].join(" ")}
            style={decalage === undefined ? undefined : { paddingInlineStart: decalage }}
            data-infobulle={
              motif === "formule"
                ? texte("metre.infobulles.inactive.formule")
                : motif === "unite"
                  ? t("metre.infobulles.inactive.unite", { unite: unite === "" ? "—" : unite })
                  : undefined
            }
            onMouseDown={(evenement) => {
              if (evenement.button !== 0 || edite) return;
              evenement.preventDefault();
              const etat = grille.getState();
              if (etat.editeur && !etat.validerEdition()) return;
              etat.selectionner({ ligne: noeud.id, colonne: id });
              p.focaliser();
            }}
            onDoubleClick={() => {
              if (edite) return;
              grille.getState().ouvrirEditeur();
            }}
          >
            {edite ? (
              <Editeur
                editeur={edite}
                poste={noeud.type === "poste" ? noeud : undefined}
                calculs={calculs}
                unitesRecentes={p.unitesRecentes}
                grille={grille}
                focaliser={p.focaliser}
              />
            ) : (
              motif === undefined && contenu(id)
            )}
          </div>
        );
      })}
      <div className="cellule cellule-fin" role="presentation" />
    </div>
  );
}

export const Rangee = memo(RangeeMetre);
