// The assembly editor's fields: a text committed when it is left (or on Enter) if changed, and
// the unit field with the unit picker's suggestions, committing the normalised unit code.
import { useState } from "react";
import { ChoixUnites } from "../commun/grille/ChoixUnites";
import type { LecteursGrille } from "../commun/grille/colonnes";
import "../commun/grille/editeur.css";
import { useSurlignage } from "../commun/grille/surlignage";

interface ProprietesChamp {
  readonly classe?: string;
  readonly etiquette: string;
  readonly valeur: string;
  readonly indication?: string;
  readonly valider: (valeur: string) => void;
}

export function ChampOuvrage(p: ProprietesChamp) {
  const [texte, setTexte] = useState<string | undefined>(undefined);
  const valider = () => {
    if (texte === undefined) return;
    setTexte(undefined);
    const valeur = texte.trim();
    if (valeur !== p.valeur) p.valider(valeur);
  };
  return (
    <label className={`champ champ-ouvrage ${p.classe ?? ""}`}>
      <span>{p.etiquette}</span>
      <input
        value={texte ?? p.valeur}
        placeholder={p.indication}
        onChange={(evenement) => {
          setTexte(evenement.target.value);
        }}
        onBlur={valider}
        onKeyDown={(evenement) => {
          if (evenement.key === "Enter") valider();
        }}
      />
    </label>
  );
}

export function ChampUniteOuvrage(
  p: Omit<ProprietesChamp, "indication" | "classe"> & { readonly lecteurs: LecteursGrille },
) {
  const [texte, setTexte] = useState<string | undefined>(undefined);
  const ouvert = texte !== undefined;
  const sections = ouvert ? p.lecteurs.sectionsUnites(texte) : [];
  const unites = sections.flatMap((section) => section.unites);
  const [surligne, surligner] = useSurlignage(texte ?? "", unites.length);
  const valider = (choisie?: string) => {
    if (texte === undefined) return;
    setTexte(undefined);
    const code = p.lecteurs.normaliserUnite(choisie ?? texte).code;
    if (code !== p.valeur) p.valider(code);
  };
  return (
    <label className="champ champ-ouvrage champ-unite">
      <span>{p.etiquette}</span>
      <span className="editeur-unite">
        <input
          value={texte ?? p.valeur}
          role="combobox"
          aria-expanded={ouvert}
          aria-controls="ouvrage-unites"
          autoComplete="off"
          onChange={(evenement) => {
            setTexte(evenement.target.value);
          }}
          onBlur={() => {
            valider();
          }}
          onKeyDown={(evenement) => {
            if (evenement.key === "ArrowDown" || evenement.key === "ArrowUp") {
              evenement.preventDefault();
              surligner(surligne + (evenement.key === "ArrowDown" ? 1 : -1));
            } else if (evenement.key === "Enter") {
              evenement.preventDefault();
              valider(unites[surligne]?.code);
            } else if (evenement.key === "Escape") {
              setTexte(undefined);
            }
          }}
        />
        {ouvert && (
          <ChoixUnites
            id="ouvrage-unites"
            texte={texte}
            sections={sections}
            surligne={surligne}
            surligner={surligner}
            choisir={(code) => {
              valider(code);
            }}
          />
        )}
      </span>
    </label>
  );
}
