// One device running the application's own synchronisation: a fresh copy of the stores, the
// storage layer over its own IndexedDB, and the engine wired as the page wires it, but talking
// to the service through the campaign's network. Restarting a device is opening a new one over
// the same IndexedDB, as a new page of the same browser would.
import { vi } from "vitest";
import { IDBKeyRange } from "fake-indexeddb";
import type { Documents } from "../liaisons";
import type { Sauvegarde } from "../sauvegardes";
import type { Synchro } from "../etat";
import type { MoteurComplet } from "../synchro";
import { Reseau } from "./reseau";

/** What the user of the device changes, each change through the stores' own operations. */
export interface Gestes {
  readonly affaires: () => readonly string[];
  readonly creerAffaire: (nom: string) => string;
  readonly renommerAffaire: (id: string, ajout: string) => void;
  readonly ajouterLot: (id: string, designation: string) => void;
  readonly ajouterBenefice: (id: string, lot: string) => void;
  readonly ajouterCout: (id: string, libelle: string) => void;
  readonly ajouterRessource: (designation: string) => void;
  readonly completerAdresse: (ajout: string) => void;
  readonly ajouterModele: (nom: string) => void;
  readonly supprimerAffaire: (id: string) => void;
}

export interface Poste {
  readonly moteur: MoteurComplet;
  readonly reseau: Reseau;
  readonly gestes: Gestes;
  readonly synchro: () => Synchro;
  /** Every document the stores produce now. */
  readonly documents: () => Documents;
  readonly sauvegardes: () => Sauvegarde[];
  /** Calls the engine's visibility listener, as the window coming back would. */
  readonly devenirVisible: () => void;
  /** Waits until the engine has nothing left to do without the clock moving on. */
  readonly stabiliser: () => Promise<void>;
  /** Closes the page: held writes leave or not as `partie` draws; pending local writes are
   * sent, as the page does when it is hidden. */
  readonly fermer: (partie: () => boolean) => Promise<void>;
}

export interface OuverturePoste {
  readonly adresse: string;
  readonly fabrique: IDBFactory;
  readonly jeton: () => string | null;
}

const tic = () => new Promise((suite) => setImmediate(suite));

export async function ouvrirPoste({ adresse, fabrique, jeton }: OuverturePoste): Promise<Poste> {
  vi.resetModules();
  const [
    { stockage },
    { STORES_SYNCHRONISES },
    { LIAISONS },
    { creerMoteurSynchronisation },
    { useSynchro },
    { creerClientService },
    { listerSauvegardes },
    { useAffaires },
    { supprimerAffaire },
    { useMetre },
    { usePrix },
    { useCouts },
    { useRessources },
    { useParametres },
    { useModeles },
    { useOnglets },
    { RACINE },
  ] = await Promise.all([
    import("../../store/stockage"),
    import("../../frame/composition/nettoyage"),
    import("../../frame/composition/liaisons"),
    import("../synchro"),
    import("../etat"),
    import("../../session/service"),
    import("../sauvegardes"),
    import("../../projects/affaires"),
    import("../../projects/suppression"),
    import("../../takeoff/metre"),
    import("../../pricing/prix"),
    import("../../execution/couts"),
    import("../../resources/ressources"),
    import("../../pricing/parametres"),
    import("../../projects/modeles"),
    import("../../projects/onglets"),
    import("../../enregistrements/metre"),
  ]);
  await stockage.ouvrir(fabrique, IDBKeyRange);
  for (const store of STORES_SYNCHRONISES) await store.persist.rehydrate();

  const reseau = new Reseau();
  let visibilite: () => void = () => undefined;
  const moteur = creerMoteurSynchronisation({
    etat: useSynchro,
    client: creerClientService({
      base: `${adresse}/api`,
      jeton: { charger: () => Promise.resolve(), courant: jeton },
      fetch: reseau.fetch,
    }),
    stockage,
    liaisons: LIAISONS,
    fermerOnglets: () => {
      useOnglets.getState().vider();
    },
    ecouterVisibilite: (rappel) => {
      visibilite = rappel;
      return () => {
        visibilite = () => undefined;
      };
    },
  });

  const gestes: Gestes = {
    affaires: () => useAffaires.getState().ordre,
    creerAffaire: (nom) =>
      useAffaires
        .getState()
        .creer({ nom, client: null, pays: "CI", devise: "XOF", dateLimiteRemise: null }),
    renommerAffaire: (id, ajout) => {
      const affaire = useAffaires.getState().affaires[id];
      if (affaire) useAffaires.getState().modifier(id, { nom: `${affaire.nom} ${ajout}` });
    },
    ajouterLot: (id, designation) => {
      useMetre.getState().appliquer(id, (arbre) => ({
        noeuds: {
          ...arbre.noeuds,
          [designation]: { id: designation, parent: RACINE, type: "lot", code: "", designation },
        },
        enfants: {
          ...arbre.enfants,
          [RACINE]: [...(arbre.enfants[RACINE] ?? []), designation],
          [designation]: [],
        },
      }));
    },
    ajouterBenefice: (id, lot) => {
      usePrix.getState().appliquer(id, (prix) => ({
        ...prix,
        beneficeLots: { ...prix.beneficeLots, [lot]: "12" },
      }));
    },
    ajouterCout: (id, libelle) => {
      useCouts.getState().appliquer(id, (couts) => [
        ...couts,
        {
          id: libelle,
          date: "2026-03-01",
          libelle,
          reference: "",
          montant: "1000",
          categorie: "materiau",
          lotId: RACINE,
        },
      ]);
    },
    ajouterRessource: (designation) => {
      useRessources.getState().appliquer((etat) => ({
        ...etat,
        ressources: {
          ...etat.ressources,
          [designation]: {
            id: designation,
            code: "",
            designation,
            unite: "m3",
            nature: "materiau",
          },
        },
        ordreRessources: [...etat.ordreRessources, designation],
      }));
    },
    completerAdresse: (ajout) => {
      useParametres.getState().modifier((parametres) => ({
        ...parametres,
        entreprise: {
          ...parametres.entreprise,
          adresse: `${parametres.entreprise.adresse} ${ajout}`,
        },
      }));
    },
    ajouterModele: (nom) => {
      useModeles
        .getState()
        .ajouter({ id: nom, nom, creeLe: "2026-03-01T00:00:00.000Z", racines: [] });
    },
    supprimerAffaire,
  };

  const stabiliser = async () => {
    for (;;) {
      await vi.advanceTimersByTimeAsync(0);
      await tic();
      await tic();
      if (!reseau.occupe) return;
      await reseau.calme();
    }
  };

  return {
    moteur,
    reseau,
    gestes,
    synchro: () => useSynchro.getState(),
    documents: () => {
      const documents = new Map<string, unknown>();
      for (const liaison of LIAISONS)
        for (const [cle, c] of liaison.produire()) documents.set(cle, c);
      return documents;
    },
    sauvegardes: () => listerSauvegardes(stockage),
    devenirVisible: () => {
      visibilite();
    },
    stabiliser,
    fermer: async (partie) => {
      await reseau.fermer(partie);
      await stockage.attendreEcritures();
    },
  };
}
