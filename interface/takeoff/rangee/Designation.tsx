// The designation cell: tree guides, the collapse toggle, the node's type, its text (or a hint),
// the checks' mark and the count of what it holds.
import type { CodeVerification } from "../../valeurs/metre";
import type { NoeudMetre } from "../../enregistrements/metre";
import type { StoreGrille } from "../etatGrille";
import {
  IconeAlerte,
  IconeChevron,
  IconeDeduction,
  IconeLigne,
  IconeLot,
  IconePoste,
} from "../icones";
import type { TextesRangee } from "./textes";

interface ProprietesDesignation {
  readonly noeud: NoeudMetre;
  readonly profondeur: number;
  readonly aEnfants: boolean;
  readonly replie: boolean;
  readonly verifications: readonly CodeVerification[] | undefined;
  readonly compte: number;
  readonly aLignes: boolean;
  readonly grille: StoreGrille;
  readonly focaliser: () => void;
  readonly textes: TextesRangee;
}

function IconeType({ noeud }: { noeud: NoeudMetre }) {
  if (noeud.type === "lot") return <IconeLot />;
  if (noeud.type === "poste") return <IconePoste />;
  return noeud.deduction ? <IconeDeduction /> : <IconeLigne />;
}

export function Designation(p: ProprietesDesignation) {
  const { noeud, textes } = p;
  const { t, texte } = textes;
  return (
    <>
      <span className="guides" style={{ inlineSize: 6 + 18 * p.profondeur }} aria-hidden="true" />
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
            p.grille.getState().basculerRepli(noeud.id);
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
}
