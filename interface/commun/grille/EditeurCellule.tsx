// The editor of a catalogue grid's cell, by kind: a text or number field, the unit picker, or a
// list of options filtered by the typed text (list and search cells).
import { useTranslation } from "react-i18next";
import { commandeEditeur } from "./clavier";
import { ChampEditeur } from "./ChampEditeur";
import { ChoixUnites } from "./ChoixUnites";
import { optionsFiltrees, type ColonneCatalogue, type LecteursGrille } from "./colonnes";
import type { EditeurOuvert } from "./edition";
import { ListeOptions } from "./ListeOptions";
import { idOption } from "./options";
import { useSurlignage } from "./surlignage";
import type { StoreCatalogue } from "./etatCatalogue";

interface ProprietesEditeurCellule<R> {
  readonly editeur: EditeurOuvert;
  readonly ligne: R;
  readonly colonne: ColonneCatalogue<R>;
  readonly lecteurs: LecteursGrille;
  readonly grille: StoreCatalogue;
  readonly focaliser: () => void;
  readonly idListe: string;
}

export function EditeurCellule<R>(p: ProprietesEditeurCellule<R>) {
  const { t } = useTranslation();
  const { editeur, colonne, grille, focaliser, idListe } = p;
  const { texte } = editeur;
  const enListe = colonne.genre === "choix" || colonne.genre === "recherche";
  const toutes = enListe ? (colonne.options?.(p.ligne) ?? []) : [];
  // a list cell shows every option until the text is changed from the current value's label
  const courante = colonne.valeur?.(p.ligne) ?? "";
  const libelleCourant = toutes.find((option) => option.valeur === courante)?.libelle;
  const options =
    colonne.genre === "choix" && (texte === courante || texte === libelleCourant)
      ? toutes
      : optionsFiltrees(toutes, texte);
  const sections = colonne.genre === "unite" ? p.lecteurs.sectionsUnites(texte) : [];
  const unites = sections.flatMap((section) => section.unites);
  const valeurs = enListe ? options.map((option) => option.valeur) : unites.map((u) => u.code);
  const depart = options === toutes && enListe ? valeurs.indexOf(courante) : undefined;
  const [surligne, surligner] = useSurlignage(texte, valeurs.length, depart);
  const choisie = valeurs[surligne];

  const valider = (valeur?: string) => {
    if (grille.getState().validerEdition(valeur)) focaliser();
  };

  return (
    <ChampEditeur
      texte={texte}
      invalide={editeur.invalide}
      message={colonne.messageInvalide ?? t("metre.erreurs.nombreInvalide")}
      etiquette={typeof colonne.titre === "string" ? colonne.titre : colonne.id}
      gaucheADroite={colonne.genre === "nombre"}
      {...(enListe || colonne.genre === "unite"
        ? {
            liste: {
              id: idListe,
              surligne: choisie === undefined ? undefined : idOption(idListe, choisie),
            },
          }
        : {})}
      saisir={(valeur) => {
        grille.getState().saisir(valeur);
      }}
      touche={(evenement) => {
        const commande = commandeEditeur(evenement, valeurs.length > 0);
        if (!commande) return false;
        const etat = grille.getState();
        if (commande.type === "option") {
          surligner(surligne + commande.sens);
          return true;
        }
        if (commande.type === "abandonner") etat.abandonnerEdition();
        else if (!etat.validerEtDeplacer(commande.lignes, commande.colonnes, choisie)) return true;
        focaliser();
        return true;
      }}
      quitter={() => {
        if (grille.getState().editeur) grille.getState().validerEdition();
      }}
    >
      {colonne.genre === "unite" && (
        <ChoixUnites
          id={idListe}
          texte={texte}
          sections={sections}
          surligne={surligne}
          surligner={surligner}
          choisir={valider}
        />
      )}
      {enListe && (
        <ListeOptions
          id={idListe}
          options={options}
          surligne={surligne}
          surligner={surligner}
          choisir={valider}
        />
      )}
    </ChampEditeur>
  );
}
