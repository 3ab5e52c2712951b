// A settings text field: its trimmed text saved when left, if it changed.
import { useId, useState } from "react";

export function ChampTexte({
  libelle,
  valeur,
  enregistrer,
  type = "text",
  pleineLargeur = false,
}: {
  libelle: string;
  valeur: string;
  enregistrer: (valeur: string) => void;
  type?: "text" | "email" | "tel";
  pleineLargeur?: boolean;
}) {
  const id = useId();
  const [texte, setTexte] = useState(valeur);
  const [valeurVue, setValeurVue] = useState(valeur);
  if (valeurVue !== valeur) {
    setValeurVue(valeur);
    setTexte(valeur);
  }
  return (
    <div className={pleineLargeur ? "champ pleine-largeur" : "champ"}>
      <label htmlFor={id}>{libelle}</label>
      <input
        id={id}
        type={type}
        value={texte}
        onChange={(e) => {
          setTexte(e.target.value);
        }}
        onBlur={() => {
          const nouveau = texte.trim();
          if (nouveau !== valeur) enregistrer(nouveau);
          else setTexte(valeur);
        }}
      />
    </div>
  );
}
