// A percentage field of the project: its override shown with a comma (the company's value as
// placeholder), the typed text read by the core when left or on Enter, kept in error without
// committing when refused, committed (empty for an empty field) only when it changed.
import { useId, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { lireChampNombre, texteChamp, type ErreurChamp, type RegleNombre } from "./reglages";
import { useNoyauPrix } from "./noyauPrix";

interface ProprietesChampPourcent {
  readonly libelle: string;
  readonly base: string;
  readonly infobulle?: string;
  /** The stored override, "" without one. */
  readonly valeur: string;
  readonly indication: string;
  readonly regle: RegleNombre;
  readonly desactive: boolean;
  readonly valider: (valeur: string) => void;
  readonly pied?: ReactNode;
}

export function ChampPourcentProjet(p: ProprietesChampPourcent) {
  const { t } = useTranslation();
  const noyau = useNoyauPrix();
  const id = useId();
  const [texte, setTexte] = useState(() => texteChamp(p.valeur));
  const [erreur, setErreur] = useState<ErreurChamp | null>(null);
  const [valeurVue, setValeurVue] = useState(p.valeur);
  // a value changed elsewhere (undo, a back-to-company button) replaces the text
  if (valeurVue !== p.valeur) {
    setValeurVue(p.valeur);
    setTexte(texteChamp(p.valeur));
    setErreur(null);
  }
  const valider = () => {
    const lu = lireChampNombre(texte, p.regle, noyau);
    if ("erreur" in lu) {
      setErreur(lu.erreur);
      return;
    }
    setErreur(null);
    if (lu.valeur === p.valeur) setTexte(texteChamp(p.valeur));
    else p.valider(lu.valeur);
  };
  return (
    <div className="champ champ-pourcent-projet">
      <label htmlFor={id} data-infobulle={p.infobulle}>
        {p.libelle}
      </label>
      <span className="champ-aide">{p.base}</span>
      <div className="champ-avec-suffixe">
        <input
          id={id}
          inputMode="decimal"
          dir="ltr"
          value={texte}
          placeholder={texteChamp(p.indication)}
          disabled={p.desactive}
          aria-invalid={erreur !== null}
          onChange={(e) => {
            setTexte(e.target.value);
          }}
          onBlur={valider}
          onKeyDown={(e) => {
            if (e.key === "Enter") valider();
          }}
        />
        <span className="suffixe">%</span>
      </div>
      {erreur !== null && (
        <p className="champ-erreur" role="alert">
          {t(erreur)}
        </p>
      )}
      {p.pied}
    </div>
  );
}
