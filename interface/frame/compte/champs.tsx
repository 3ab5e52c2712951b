// The fields a person fills to sign in, register or accept an invitation.
import { useId, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { IconeOeil } from "../../commun/icones";
import { LONGUEUR_MIN_MOT_DE_PASSE } from "./codeErreur";
import "./compte.css";

export function Champ({
  libelle,
  aide,
  children,
}: {
  libelle: string;
  aide?: string;
  children: (id: string) => ReactNode;
}) {
  const id = useId();
  return (
    <div className="champ">
      <label htmlFor={id}>{libelle}</label>
      {children(id)}
      {aide && <p className="champ-aide">{aide}</p>}
    </div>
  );
}

/** A required one-line field. */
export function ChampSaisie(p: {
  libelle: string;
  valeur: string;
  changer: (valeur: string) => void;
  autoComplete: string;
  /** Addresses read left to right; names follow their own script. */
  dir: "auto" | "ltr";
  type?: "email";
}) {
  return (
    <Champ libelle={p.libelle}>
      {(id) => (
        <input
          id={id}
          type={p.type}
          required
          autoComplete={p.autoComplete}
          dir={p.dir}
          value={p.valeur}
          onChange={(e) => {
            p.changer(e.target.value);
          }}
        />
      )}
    </Champ>
  );
}

export function ChampNom({ valeur, changer }: { valeur: string; changer: (nom: string) => void }) {
  const { t } = useTranslation();
  return (
    <ChampSaisie
      libelle={t("compte.champs.nom")}
      autoComplete="name"
      dir="auto"
      valeur={valeur}
      changer={changer}
    />
  );
}

/** The password, which its owner may show; a new one states its minimum length. */
export function ChampMotDePasse({
  valeur,
  changer,
  nouveau,
  libelle,
}: {
  valeur: string;
  changer: (motDePasse: string) => void;
  nouveau: boolean;
  /** "Mot de passe" unless given. */
  libelle?: string;
}) {
  const { t } = useTranslation();
  const [afficher, setAfficher] = useState(false);
  return (
    <Champ
      libelle={libelle ?? t("compte.champs.motDePasse")}
      {...(nouveau ? { aide: t("compte.aideMotDePasse", { min: LONGUEUR_MIN_MOT_DE_PASSE }) } : {})}
    >
      {(id) => (
        <div className="champ-mot-de-passe" dir="ltr">
          <input
            id={id}
            type={afficher ? "text" : "password"}
            required
            dir="ltr"
            autoComplete={nouveau ? "new-password" : "current-password"}
            {...(nouveau ? { minLength: LONGUEUR_MIN_MOT_DE_PASSE } : {})}
            value={valeur}
            onChange={(e) => {
              changer(e.target.value);
            }}
          />
          <button
            type="button"
            className="bouton-icone"
            aria-label={t(afficher ? "compte.masquer" : "compte.afficher")}
            aria-pressed={afficher}
            onClick={() => {
              setAfficher((avant) => !avant);
            }}
          >
            <IconeOeil barre={afficher} />
          </button>
        </div>
      )}
    </Champ>
  );
}
