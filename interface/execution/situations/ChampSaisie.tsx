// A field of the claims page: the typed text kept while it is being typed, read when left or on
// Enter, committed only when it changed; a refused text stays in the field with its message.
import { useId, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";

export type Lecture = { readonly valeur: string } | { readonly erreur: string };

interface ProprietesChamp {
  readonly libelle: ReactNode;
  readonly sousLibelle?: string;
  readonly infobulle?: string;
  readonly valeur: string;
  /** How the stored value is shown. */
  readonly afficher?: (valeur: string) => string;
  readonly lire: (texte: string) => Lecture;
  readonly valider: (valeur: string) => void;
  readonly desactive?: boolean;
  readonly suffixe?: string;
  readonly type?: "text" | "date";
  readonly classe?: string;
}

export function ChampSaisie(p: ProprietesChamp) {
  const { t } = useTranslation();
  const id = useId();
  const afficher = p.afficher ?? ((valeur: string) => valeur);
  const [texte, setTexte] = useState(() => afficher(p.valeur));
  const [erreur, setErreur] = useState<string | null>(null);
  const [valeurVue, setValeurVue] = useState(p.valeur);
  // a value changed elsewhere replaces the text
  if (valeurVue !== p.valeur) {
    setValeurVue(p.valeur);
    setTexte(afficher(p.valeur));
    setErreur(null);
  }
  const valider = () => {
    const lu = p.lire(texte);
    if ("erreur" in lu) {
      setErreur(lu.erreur);
      return;
    }
    setErreur(null);
    if (lu.valeur === p.valeur) setTexte(afficher(p.valeur));
    else p.valider(lu.valeur);
  };
  return (
    <div className={`champ ${p.classe ?? ""}`.trim()}>
      <label htmlFor={id} data-infobulle={p.infobulle}>
        {p.libelle}
      </label>
      {p.sousLibelle && <span className="champ-aide">{p.sousLibelle}</span>}
      <div className={p.suffixe ? "champ-avec-suffixe" : undefined}>
        <input
          id={id}
          type={p.type ?? "text"}
          inputMode={p.type === "date" ? undefined : "decimal"}
          dir="ltr"
          value={texte}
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
        {p.suffixe && <span className="suffixe">{p.suffixe}</span>}
      </div>
      {erreur !== null && (
        <p className="champ-erreur" role="alert">
          {t(erreur)}
        </p>
      )}
    </div>
  );
}
