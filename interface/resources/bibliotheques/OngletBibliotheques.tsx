// The price libraries tab: its introduction, the new library dialog and one card per library in
// library order, the default one first.
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNoyau } from "../noyauPage";
import { useRessources } from "../ressources";
import { CarteBibliotheque, type ProjetConnu } from "./CarteBibliotheque";
import { creerDepuisDepart, type DemandeBibliotheque } from "./creation";
import { DialogueNouvelleBibliotheque } from "./DialogueNouvelleBibliotheque";
import { classeurBibliotheque } from "./export";
import "./bibliotheques.css";

interface ProprietesOngletBibliotheques {
  readonly projets: readonly ProjetConnu[];
  readonly deviseEntreprise: string;
  readonly nouvelId: () => string;
  readonly maintenant: () => Date;
}

/** Offers the bytes as a download under that name. */
function telecharger(nom: string, contenu: ArrayBuffer): void {
  const adresse = URL.createObjectURL(
    new Blob([contenu], {
      type: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    }),
  );
  const lien = document.createElement("a");
  lien.href = adresse;
  lien.download = nom;
  lien.click();
  setTimeout(() => {
    URL.revokeObjectURL(adresse);
  }, 0);
}

export function OngletBibliotheques(p: ProprietesOngletBibliotheques) {
  const { t } = useTranslation();
  const noyau = useNoyau();
  const etat = useRessources((store) => store.etat);
  const [dialogue, setDialogue] = useState(false);
  const bouton = useRef<HTMLButtonElement>(null);

  const fermer = () => {
    setDialogue(false);
    bouton.current?.focus();
  };
  const creer = (demande: DemandeBibliotheque) => {
    const id = p.nouvelId();
    const maintenant = p.maintenant().toISOString();
    useRessources
      .getState()
      .appliquer((courant) =>
        creerDepuisDepart(
          courant,
          demande,
          id,
          { nomParDefaut: t("bibliotheques.nomNouvelle") },
          { nouvelId: p.nouvelId, maintenant },
        ),
      );
    fermer();
  };
  const exporter = (bibliothequeId: string) => {
    void classeurBibliotheque(
      useRessources.getState().etat,
      bibliothequeId,
      noyau,
      p.maintenant(),
    ).then((fichier) => {
      if (fichier) telecharger(fichier.nom, fichier.contenu);
    });
  };

  return (
    <section className="onglet-bibliotheques" aria-label={t("bibliotheques.liste")}>
      <div className="barre-bibliotheques">
        <p className="texte-secondaire">{t("bibliotheques.intro")}</p>
        <button
          ref={bouton}
          type="button"
          className="bouton bouton-principal"
          onClick={() => {
            setDialogue(true);
          }}
        >
          + {t("bibliotheques.creer")}
        </button>
      </div>
      <div className="cartes-bibliotheques">
        {etat.ordreBibliotheques.map((id) => {
          const bibliotheque = etat.bibliotheques[id];
          return bibliotheque ? (
            <CarteBibliotheque
              key={id}
              etat={etat}
              bibliotheque={bibliotheque}
              projets={p.projets}
              nouvelId={p.nouvelId}
              exporter={exporter}
            />
          ) : null;
        })}
      </div>
      {dialogue && (
        <DialogueNouvelleBibliotheque
          etat={etat}
          deviseEntreprise={p.deviseEntreprise}
          maintenant={p.maintenant}
          creer={creer}
          fermer={fermer}
        />
      )}
    </section>
  );
}
