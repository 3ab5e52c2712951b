// The take-off toolbar: every action with the reason it is unavailable, the selection chip and
// the details toggle.
import type { KeyboardEvent, ReactNode, RefObject } from "react";
import { useStore } from "zustand";
import { ecrireRaccourci } from "../commun/infobulles/raccourci";
import type { ArbreMetre } from "../enregistrements/metre";
import type { ActionDirecte, StoreGrille, Surlignage } from "./etatGrille";
import {
  IconeAjout,
  IconeAnnuler,
  IconeDescendre,
  IconeDesindenter,
  IconeDetails,
  IconeDupliquer,
  IconeIndenter,
  IconeMonter,
  IconeRetablir,
  IconeSupprimer,
} from "./icones";
import { PuceSelection } from "./PuceSelection";
import type { ActionMetre } from "./raisons";
import { useTextesFixes } from "../commun/i18n/textesFixes";

interface ProprietesBarre {
  readonly grille: StoreGrille;
  readonly arbre: ArbreMetre;
  readonly detailsOuverts: boolean;
  readonly basculerDetails: () => void;
  readonly supprimer: () => void;
  /** Opens the import dialog; the action is absent without one. */
  readonly importer: (() => void) | undefined;
  readonly focaliser: () => void;
  readonly outils: RefObject<HTMLDivElement | null>;
}

/** Arrows, Home and End move along the toolbar; Escape goes back to the grid. */
function parcourir(evenement: KeyboardEvent<HTMLDivElement>, retour: () => void) {
  const boutons = [...evenement.currentTarget.querySelectorAll("button")];
  const courant = boutons.indexOf(evenement.target as HTMLButtonElement);
  const inverse = getComputedStyle(evenement.currentTarget).direction === "rtl" ? -1 : 1;
  const cibles: Record<string, number> = {
    ArrowRight: courant + inverse,
    ArrowLeft: courant - inverse,
    Home: 0,
    End: boutons.length - 1,
  };
  if (evenement.key === "Escape") {
    evenement.preventDefault();
    retour();
    return;
  }
  const cible = cibles[evenement.key];
  if (cible === undefined || courant < 0) return;
  evenement.preventDefault();
  boutons[Math.min(Math.max(cible, 0), boutons.length - 1)]?.focus();
}

const SURLIGNAGES: Partial<Record<ActionMetre, Surlignage>> = {
  supprimer: "danger",
  dupliquer: "accent",
  monter: "accent",
  descendre: "accent",
  indenter: "accent",
  desindenter: "accent",
};

const ICONES: Partial<Record<ActionMetre, () => ReactNode>> = {
  dupliquer: IconeDupliquer,
  supprimer: IconeSupprimer,
  monter: IconeMonter,
  descendre: IconeDescendre,
  desindenter: IconeDesindenter,
  indenter: IconeIndenter,
  annuler: IconeAnnuler,
  retablir: IconeRetablir,
};

const RACCOURCIS: Partial<Record<ActionMetre, string>> = {
  annuler: ecrireRaccourci({ touche: "Z", commande: true }),
  retablir: ecrireRaccourci({ touche: "Z", commande: true, maj: true }),
};

export function BarreOutils({ outils, ...p }: ProprietesBarre) {
  const texte = useTextesFixes();
  const { grille } = p;
  // Reasons are read at each drawing: the page redraws on every change of the tree, the
  // project's status or the history, and this subscription adds the selection.
  useStore(grille, (etat) => etat.selection);
  const etat = grille.getState();

  const bouton = (action: ActionMetre, avecTexte: boolean) => {
    const raison = etat.raison(action);
    const Icone = ICONES[action] ?? IconeAjout;
    const surlignage = raison ? undefined : SURLIGNAGES[action];
    const libelle = texte(`metre.actions.${action}`);
    const infobulle = raison
      ? { texte: libelle, detail: texte(`metre.infobulles.raisons.${raison}`) }
      : avecTexte
        ? { texte: texte(`metre.infobulles.actions.${action}`), detail: undefined }
        : { texte: libelle, detail: texte(`metre.infobulles.actions.${action}`) };
    const lancer = () => {
      if (raison) return;
      if (action === "importer") {
        p.importer?.();
        return;
      }
      p.focaliser();
      if (!grille.getState().validerEdition()) return;
      if (action === "supprimer") p.supprimer();
      else grille.getState().executer(action as ActionDirecte);
    };
    const surligner = (actif: boolean) => {
      if (surlignage) grille.getState().surligner(actif ? surlignage : undefined);
    };
    return (
      <button
        key={action}
        type="button"
        className={avecTexte ? "bouton-outil bouton-outil-texte" : "bouton-outil"}
        aria-disabled={raison !== undefined}
        aria-label={avecTexte ? undefined : libelle}
        data-action={action}
        data-infobulle={infobulle.texte}
        data-infobulle-detail={infobulle.detail}
        data-infobulle-raccourci={raison ? undefined : RACCOURCIS[action]}
        onClick={lancer}
        onPointerEnter={() => {
          surligner(true);
        }}
        onPointerLeave={() => {
          surligner(false);
        }}
        onFocus={() => {
          surligner(true);
        }}
        onBlur={() => {
          surligner(false);
        }}
      >
        <Icone />
        {avecTexte && <span>{libelle}</span>}
      </button>
    );
  };

  return (
    <div
      ref={outils}
      className="metre-outils"
      role="toolbar"
      aria-label={texte("affaire.sections.metre.titre")}
      onKeyDown={(evenement) => {
        parcourir(evenement, p.focaliser);
      }}
    >
      {p.importer && <div className="groupe-outils">{bouton("importer", true)}</div>}
      <div className="groupe-outils">
        {(["lot", "poste", "ligne", "deduction"] as const).map((a) => bouton(a, true))}
      </div>
      <div className="groupe-outils">
        {(
          ["dupliquer", "supprimer", "monter", "descendre", "desindenter", "indenter"] as const
        ).map((a) => bouton(a, false))}
      </div>
      <div className="groupe-outils">
        {(["annuler", "retablir"] as const).map((a) => bouton(a, false))}
      </div>
      <PuceSelection grille={grille} arbre={p.arbre} focaliser={p.focaliser} />
      <button
        type="button"
        className="bouton-outil bouton-details"
        aria-pressed={p.detailsOuverts}
        aria-label={texte("metre.actions.details")}
        data-infobulle={texte("metre.actions.details")}
        data-infobulle-detail={texte("metre.infobulles.actions.details")}
        onClick={p.basculerDetails}
      >
        <IconeDetails />
      </button>
    </div>
  );
}
