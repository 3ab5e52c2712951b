// Changes to the tree's structure from the selection: adding, duplicating, moving, indenting,
// deleting, undoing; each refused while the action has a reason to be unavailable.
import type { ArbreMetre } from "../../enregistrements/metre";
import { ajouterLigne, ajouterLot, ajouterPoste, type Ajout } from "../ajouts";
import { deplacer, desindenter, dupliquer, indenter, supprimer } from "../arbre";
import { contenuDe } from "../lignes";
import { raisonIndisponible } from "../raisons";
import type { AccesGrille, CommandesGrille } from "./types";

type CommandesStructure = Pick<
  CommandesGrille,
  "raison" | "executer" | "contenuASupprimer" | "supprimerSelection"
>;

export function commandesStructure({
  dependances,
  get,
  set,
  selectionne,
}: AccesGrille): CommandesStructure {
  const { lireArbre } = dependances;

  // The added node is selected on its designation.
  const ajouter = (ajout: (arbre: ArbreMetre) => Ajout | undefined) => {
    let nouveau: string | undefined;
    dependances.appliquer((arbre) => {
      const resultat = ajout(arbre);
      nouveau = resultat?.id;
      return resultat?.arbre ?? arbre;
    });
    if (nouveau !== undefined) get().selectionner({ ligne: nouveau, colonne: "designation" });
  };

  return {
    raison: (action) =>
      raisonIndisponible(action, {
        arbre: lireArbre(),
        selection: get().selection?.ligne,
        modifiable: dependances.modifiable(),
        peutAnnuler: dependances.peutAnnuler(),
        peutRetablir: dependances.peutRetablir(),
      }),
    executer: (action) => {
      if (get().raison(action)) return;
      const id = get().selection?.ligne;
      const { genererId } = dependances;
      switch (action) {
        case "lot":
          ajouter((arbre) => ajouterLot(arbre, id, genererId));
          break;
        case "poste":
          ajouter((arbre) => ajouterPoste(arbre, id, genererId));
          break;
        case "ligne":
        case "deduction":
          ajouter((arbre) => ajouterLigne(arbre, id, genererId, action === "deduction"));
          break;
        case "dupliquer":
          ajouter((arbre) => dupliquer(arbre, id ?? "", genererId));
          break;
        case "monter":
        case "descendre":
          dependances.appliquer((arbre) => deplacer(arbre, id ?? "", action === "monter" ? -1 : 1));
          break;
        case "indenter":
          dependances.appliquer((arbre) => indenter(arbre, id ?? ""));
          break;
        case "desindenter":
          dependances.appliquer((arbre) => desindenter(arbre, id ?? ""));
          break;
        case "annuler":
          dependances.annuler();
          break;
        case "retablir":
          dependances.retablir();
          break;
      }
    },
    contenuASupprimer: () => {
      const cible = selectionne();
      if (!cible || cible.type === "ligne") return undefined;
      const contenu = contenuDe(lireArbre(), cible.id);
      return contenu.sousLots + contenu.postes + contenu.lignes > 0
        ? { noeud: cible, contenu }
        : undefined;
    },
    supprimerSelection: () => {
      const id = get().selection?.ligne;
      if (id === undefined || !dependances.modifiable()) return;
      set({ selection: undefined, editeur: undefined, surlignage: undefined });
      dependances.appliquer((arbre) => supprimer(arbre, id));
    },
  };
}
