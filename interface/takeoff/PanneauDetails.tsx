// The details panel: the fields of the selected node that have no column in the grid.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import type { ChampsNoeud } from "./arbre";
import type { ArbreMetre, LigneMetre, NoeudMetre, Poste } from "../enregistrements/metre";
import type { ResultatsMetre } from "./calculs";
import type { StoreGrille } from "./etatGrille";

interface ProprietesPanneau {
  readonly grille: StoreGrille;
  readonly arbre: ArbreMetre;
  readonly resultats: ResultatsMetre;
  readonly modifiable: boolean;
  readonly modifier: (id: string, champs: ChampsNoeud) => void;
}

interface ProprietesChamp {
  readonly id: string;
  readonly valeur: string;
  readonly libelle: string;
  readonly lignes?: number;
  readonly enregistrer: (id: string, texte: string) => void;
}

/** A text saved when it loses the focus, to the node it was typed for: the selection may have
 * moved to another node by the time the field is left. */
function ChampDiffere({ id, valeur, libelle, lignes, enregistrer }: ProprietesChamp) {
  const [brouillon, setBrouillon] = useState<{ id: string; texte: string } | null>(null);
  const texte = brouillon?.texte ?? valeur;
  const commun = {
    value: texte,
    onFocus: () => {
      setBrouillon({ id, texte: valeur });
    },
    onChange: (evenement: { target: { value: string } }) => {
      setBrouillon({ id: brouillon?.id ?? id, texte: evenement.target.value });
    },
    onBlur: () => {
      if (brouillon) enregistrer(brouillon.id, brouillon.texte);
      setBrouillon(null);
    },
  };
  return (
    <label className="champ-details">
      <span>{libelle}</span>
      {lignes ? (
        <textarea rows={lignes} dir="auto" {...commun} />
      ) : (
        <input dir="auto" {...commun} />
      )}
    </label>
  );
}

function Choix<V extends string>(p: {
  readonly nom: string;
  readonly titre: string;
  readonly valeur: V;
  readonly options: readonly V[];
  readonly libelle: (option: V) => string;
  readonly choisir: (option: V) => void;
}) {
  return (
    <fieldset className="choix-details">
      <legend>{p.titre}</legend>
      {p.options.map((option) => (
        <label key={option}>
          <input
            type="radio"
            name={p.nom}
            checked={p.valeur === option}
            onChange={() => {
              p.choisir(option);
            }}
          />
          {p.libelle(option)}
        </label>
      ))}
    </fieldset>
  );
}

function DetailsLigne(p: { ligne: LigneMetre } & ProprietesPanneau) {
  const { t } = useTranslation();
  const resultat = p.resultats.ligne(p.ligne.id);
  return (
    <>
      {resultat && !resultat.ok && (
        <p className="avertissement-details" role="status">
          {`${t(`metre.erreurs.${resultat.erreur}`)} : ${resultat.message}`}
        </p>
      )}
      <label className="case-details">
        <input
          type="checkbox"
          checked={p.ligne.deduction}
          onChange={(evenement) => {
            p.modifier(p.ligne.id, { deduction: evenement.target.checked });
          }}
        />
        {t("metre.panneau.deduction")}
      </label>
    </>
  );
}

function DetailsPoste(p: { poste: Poste } & ProprietesPanneau) {
  const { t } = useTranslation();
  const { poste } = p;
  const nature = poste.natureQuantite ?? "presumee";
  return (
    <>
      <Choix
        nom="prestation"
        titre={t("metre.panneau.prestation.titre")}
        valeur={poste.prestation ?? "fourni_pose"}
        options={["fourni_pose", "fourniture", "pose"] as const}
        libelle={(option) => t(`metre.panneau.prestation.${option}`)}
        choisir={(prestation) => {
          p.modifier(poste.id, { prestation });
        }}
      />
      <Choix
        nom="natureQuantite"
        titre={t("metre.panneau.natureQuantite.titre")}
        valeur={nature}
        options={["presumee", "forfaitaire"] as const}
        libelle={(option) => t(`metre.panneau.natureQuantite.${option}`)}
        choisir={(natureQuantite) => {
          p.modifier(poste.id, { natureQuantite });
        }}
      />
      <p className="aide-details">{t(`metre.panneau.natureQuantite.aide_${nature}`)}</p>
    </>
  );
}

export function PanneauDetails(p: ProprietesPanneau) {
  const { t } = useTranslation();
  const selection = useStore(p.grille, (etat) => etat.selection);
  const noeud: NoeudMetre | undefined = p.arbre.noeuds[selection?.ligne ?? ""];
  const enregistrer = (champ: "referencePlan" | "note") => (id: string, texte: string) => {
    p.modifier(id, { [champ]: texte });
  };
  return (
    <aside className="metre-details" aria-label={t("metre.panneau.titre")}>
      <h2>{t("metre.panneau.titre")}</h2>
      {!noeud ? (
        <p className="details-aucun">{t("metre.panneau.aucun")}</p>
      ) : (
        <fieldset className="details-contenu" disabled={!p.modifiable}>
          <p className="details-type">{t(`metre.panneau.type.${noeud.type}`)}</p>
          <bdi className="details-designation">
            {noeud.designation === "" ? "—" : noeud.designation}
          </bdi>
          {noeud.type === "ligne" && <DetailsLigne ligne={noeud} {...p} />}
          {noeud.type === "poste" && <DetailsPoste poste={noeud} {...p} />}
          {noeud.type !== "lot" && (
            <>
              <ChampDiffere
                id={noeud.id}
                valeur={noeud.referencePlan}
                libelle={t("metre.panneau.referencePlan")}
                enregistrer={enregistrer("referencePlan")}
              />
              <ChampDiffere
                id={noeud.id}
                valeur={noeud.note}
                libelle={t("metre.panneau.note")}
                lignes={4}
                enregistrer={enregistrer("note")}
              />
            </>
          )}
        </fieldset>
      )}
    </aside>
  );
}
