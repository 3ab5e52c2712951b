// The supplier price list import for one library: the file, the mapping of its columns, the
// review of every change the core found, and the apply of the ticked ones.
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { Bibliotheque, EtatRessources, Nature } from "../../enregistrements/ressources";
import type {
  ChampTarif,
  Correspondance,
  FeuilleLue,
  LigneTarifAnalysee,
} from "../../valeurs/bureautique";
import { useNoyau } from "../noyauPage";
import { BarreCorrespondance } from "./BarreCorrespondance";
import { EtapeFichier } from "./EtapeFichier";
import { lettresColonnes, lireClasseur } from "../../valeurs/classeur";
import { cochesInitiales, lignesAAppliquer, type FiltreTarif } from "./revue";
import { RevueTarif, SEUIL_ALERTE } from "./RevueTarif";
import "./tarif.css";

interface ProprietesDialogueTarif {
  readonly etat: EtatRessources;
  readonly bibliotheque: Bibliotheque;
  readonly appliquer: (
    lignes: readonly LigneTarifAnalysee[],
    nature: Nature,
    fichier: string,
  ) => void;
  readonly fermer: () => void;
}

interface Classeur {
  readonly nom: string;
  readonly feuilles: readonly FeuilleLue[];
}

interface Analyse {
  readonly feuille: number;
  readonly correspondance: Correspondance<ChampTarif>;
  readonly lignes: readonly LigneTarifAnalysee[];
}

export function DialogueTarif(p: ProprietesDialogueTarif) {
  const { t } = useTranslation();
  const noyau = useNoyau();
  const dialogue = useRef<HTMLDialogElement>(null);
  const [classeur, setClasseur] = useState<Classeur | null>(null);
  const [occupe, setOccupe] = useState(false);
  const [erreur, setErreur] = useState<"erreurLecteur" | "erreurLecture" | null>(null);
  const [analyse, setAnalyse] = useState<Analyse | null>(null);
  const [coches, setCoches] = useState<ReadonlySet<number>>(new Set());
  const [filtre, setFiltre] = useState<FiltreTarif>("tout");
  const [nature, setNature] = useState<Nature>("materiau");
  const { etat, bibliotheque } = p;

  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const analyser = (
    feuilles: readonly FeuilleLue[],
    feuille: number,
    correspondance: Correspondance<ChampTarif>,
  ) => {
    const source = feuilles[feuille];
    const lues = source ? noyau.lireLignesTarif(source, correspondance) : undefined;
    const ressources = etat.ordreRessources.flatMap((id) => etat.ressources[id] ?? []);
    const prix = Object.fromEntries(
      Object.entries(bibliotheque.prix).map(([id, entree]) => [id, entree.valeur]),
    );
    const analysees =
      lues?.ok === true ? noyau.analyserTarif(ressources, prix, lues.resultat, SEUIL_ALERTE) : null;
    const lignes = analysees?.ok === true ? analysees.resultat : [];
    setAnalyse({ feuille, correspondance, lignes });
    setCoches(cochesInitiales(lignes));
  };
  const entete = (feuille: FeuilleLue | undefined): Correspondance<ChampTarif> => {
    const detectee = feuille ? noyau.detecterEnteteTarif(feuille) : undefined;
    return detectee?.ok === true ? detectee.resultat : { ligne: -1, colonnes: {} };
  };
  const ouvrirFeuille = (feuilles: readonly FeuilleLue[], feuille: number) => {
    analyser(feuilles, feuille, entete(feuilles[feuille]));
  };

  const choisirFichier = (fichier: File) => {
    setOccupe(true);
    setErreur(null);
    void lireClasseur(fichier).then((lecture) => {
      setOccupe(false);
      if (!lecture.ok) {
        setErreur(lecture.erreur);
        return;
      }
      const avecEntete = lecture.feuilles.findIndex((f) => entete(f).ligne >= 0);
      setClasseur({ nom: fichier.name, feuilles: lecture.feuilles });
      setFiltre("tout");
      ouvrirFeuille(lecture.feuilles, Math.max(avecEntete, 0));
    });
  };
  const autreFichier = () => {
    setClasseur(null);
    setAnalyse(null);
  };

  const retenues = analyse ? lignesAAppliquer(analyse.lignes, coches) : [];
  const feuille = classeur && analyse ? classeur.feuilles[analyse.feuille] : undefined;
  const lettres = useMemo(() => lettresColonnes(noyau, feuille), [noyau, feuille]);

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-tarif"
      aria-labelledby="tarif-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        p.fermer();
      }}
    >
      <form
        className="dialogue-contenu"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          if (classeur && retenues.length > 0) p.appliquer(retenues, nature, classeur.nom);
        }}
      >
        <header className="entete-tarif">
          <h2 id="tarif-titre">{t("ressources.tarif.titre")}</h2>
          <p className="texte-secondaire">
            {[bibliotheque.nom || t("ressources.bibliotheques.sansNom"), classeur?.nom]
              .filter(Boolean)
              .join(" · ")}
          </p>
        </header>
        {classeur && analyse ? (
          <>
            <BarreCorrespondance
              feuilles={classeur.feuilles}
              feuille={analyse.feuille}
              correspondance={analyse.correspondance}
              nature={nature}
              lettres={lettres}
              choisirFeuille={(index) => {
                ouvrirFeuille(classeur.feuilles, index);
              }}
              choisirColonnes={(colonnes) => {
                analyser(classeur.feuilles, analyse.feuille, {
                  ...analyse.correspondance,
                  colonnes,
                });
              }}
              choisirNature={setNature}
            />
            <NonLues feuille={feuille} />
            {analyse.lignes.length === 0 ? (
              <p className="message-erreur" role="status">
                {t("ressources.tarif.aucuneLigne")}
              </p>
            ) : (
              <RevueTarif
                etat={etat}
                devise={bibliotheque.devise}
                lignes={analyse.lignes}
                coches={coches}
                filtre={filtre}
                choisirFiltre={setFiltre}
                cocher={setCoches}
              />
            )}
          </>
        ) : (
          <EtapeFichier occupe={occupe} erreur={erreur} choisir={choisirFichier} />
        )}
        <div className="dialogue-boutons">
          {classeur && (
            <button type="button" className="bouton autre-fichier" onClick={autreFichier}>
              {t("ressources.tarif.autreFichier")}
            </button>
          )}
          <button type="button" className="bouton" onClick={p.fermer}>
            {t("confirmation.annuler")}
          </button>
          <button
            type="submit"
            className="bouton bouton-principal"
            disabled={retenues.length === 0}
          >
            {t("ressources.tarif.appliquer", { count: retenues.length })}
          </button>
        </div>
      </form>
    </dialog>
  );
}

/** Rows and columns past the reader's limits are counted, not read: say so. */
function NonLues({ feuille }: { readonly feuille: FeuilleLue | undefined }) {
  const { t } = useTranslation();
  if (!feuille || (feuille.lignesNonLues === 0 && feuille.colonnesNonLues === 0)) return null;
  return (
    <p className="avis-non-lues" role="status">
      {feuille.lignesNonLues > 0 &&
        t("ressources.tarif.nonLues.lignes", { nombre: feuille.lignesNonLues })}
      {feuille.lignesNonLues > 0 && feuille.colonnesNonLues > 0 && " "}
      {feuille.colonnesNonLues > 0 &&
        t("ressources.tarif.nonLues.colonnes", { nombre: feuille.colonnesNonLues })}
    </p>
  );
}
