// The price libraries tab: its introduction, the new library dialog, one card per library in
// library order, the default one first, and the supplier price list import into a library.
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { Nature } from "../../enregistrements/ressources";
import type { LigneTarifAnalysee } from "../../valeurs/bureautique";
import { modifierBibliotheque, supprimerBibliotheque } from "../bibliotheques";
import { lecteursGrille, useNoyau } from "../noyauPage";
import { useRessources } from "../ressources";
import { appliquerTarif } from "../tarif/application";
import { DialogueTarif } from "../tarif/DialogueTarif";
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
  // the library a price list is imported into; `nouvelle` when it was made for that import
  const [importTarif, setImportTarif] = useState<{ id: string; nouvelle: boolean } | null>(null);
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
    if (demande.depart === "fichier") setImportTarif({ id, nouvelle: true });
  };
  const appliquerImport = (
    lignes: readonly LigneTarifAnalysee[],
    nature: Nature,
    fichier: string,
  ) => {
    if (!importTarif) return;
    const { id, nouvelle } = importTarif;
    const horodatage = p.maintenant().toISOString();
    const { normaliserUnite } = lecteursGrille(noyau);
    useRessources.getState().appliquer((courant) => {
      const applique = appliquerTarif(courant, id, lignes, nature, {
        nouvelId: p.nouvelId,
        horodatage,
        codeUnite: (texte) => normaliserUnite(texte).code,
      });
      return nouvelle
        ? modifierBibliotheque(applique, id, {
            origine: { type: "importee", fichier, le: horodatage },
          })
        : applique;
    });
    setImportTarif(null);
  };
  // a library made for an import goes again when the import leaves it without prices
  const fermerImport = () => {
    if (
      importTarif?.nouvelle &&
      bibliothequeImport &&
      Object.keys(bibliothequeImport.prix).length === 0
    ) {
      const projets = p.projets.map((projet) => projet.id);
      useRessources
        .getState()
        .appliquer((etatCourant) => supprimerBibliotheque(etatCourant, importTarif.id, projets));
    }
    setImportTarif(null);
  };
  const bibliothequeImport = importTarif ? etat.bibliotheques[importTarif.id] : undefined;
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
              importer={(bibliothequeId) => {
                setImportTarif({ id: bibliothequeId, nouvelle: false });
              }}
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
      {bibliothequeImport && (
        <DialogueTarif
          etat={etat}
          bibliotheque={bibliothequeImport}
          appliquer={appliquerImport}
          fermer={fermerImport}
        />
      )}
    </section>
  );
}
