import { describe, expect, it } from "vitest";
import { creerStoreOnglets } from "./onglets";
import { creerStoreCouts } from "../execution/couts";
import { type CoutReel } from "../enregistrements/couts";
import { creerStoreMetre } from "../takeoff/metre";
import { creerStoreModeles } from "./modeles";
import { creerNettoyage } from "../frame/composition/nettoyage";
import { creerStoreParametres } from "../pricing/parametres";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import { creerStorePrix } from "../pricing/prix";
import { creerStoreRessources } from "../resources/ressources";
import { creerStoreSituations } from "../execution/situations";
import { Stockage } from "../store/stockage";
import { creerStoreVersions } from "../pricing/versions";
import { ARBRE_VIDE } from "../enregistrements/metre";
import { creerStoreAffaires } from "./affaires";
import { creerSuppression } from "./suppression";
import { valeursAffaire } from "./exemples";

function monter() {
  const stockage = new Stockage();
  let ids = 0;
  const dependances = {
    stockage,
    maintenant: () => "2026-02-01T09:00:00.000Z",
    nouvelId: () => `id${++ids}`,
  };
  const affaires = creerStoreAffaires(dependances);
  const registre = affaires.getState();
  const stores = {
    affaires,
    onglets: creerStoreOnglets(stockage),
    metre: creerStoreMetre(stockage, registre),
    prix: creerStorePrix(stockage, registre),
    ressources: creerStoreRessources({ ...dependances, nomBibliotheque: () => "Principale" }),
    versions: creerStoreVersions(stockage),
    situations: creerStoreSituations(stockage, registre),
    couts: creerStoreCouts(stockage, registre),
    parametres: creerStoreParametres(stockage),
    modeles: creerStoreModeles(stockage),
  };
  const remplir = (nom: string) => {
    const id = registre.creer(valeursAffaire(nom));
    stores.onglets.getState().ouvrir(id, nom);
    stores.metre.getState().appliquer(id, () => ({ ...ARBRE_VIDE, enfants: { racine: ["l"] } }));
    stores.prix.getState().appliquer(id, (prix) => ({ ...prix, tva: "18" }));
    stores.ressources.getState().appliquer((etat) => ({
      ...etat,
      affectations: { ...etat.affectations, [id]: null },
      surcharges: { ...etat.surcharges, [id]: { r1: "1500" } },
    }));
    stores.versions
      .getState()
      .ajouter(id, { id: `v-${id}`, date: "d", devise: "XOF", totalHt: "1", lignes: [] });
    stores.situations.getState().appliquer(id, (dossier) => ({ ...dossier, situations: [] }));
    stores.couts.getState().appliquer(id, () => [{ id: "c1" } as CoutReel]);
    return id;
  };
  return { stores, remplir };
}

/** What each per-project store holds for that project. */
function traces(stores: ReturnType<typeof monter>["stores"], id: string) {
  const etat = stores.ressources.getState().etat;
  return [
    stores.affaires.getState().affaires[id] !== undefined,
    stores.onglets.getState().onglets.some((onglet) => onglet.id === id),
    Object.hasOwn(stores.metre.getState().metres, id),
    Object.hasOwn(stores.metre.getState().historiques, id),
    Object.hasOwn(stores.prix.getState().projets, id),
    Object.hasOwn(stores.prix.getState().historiques, id),
    Object.hasOwn(etat.affectations, id),
    Object.hasOwn(etat.surcharges, id),
    Object.hasOwn(stores.versions.getState().versions, id),
    Object.hasOwn(stores.couts.getState().couts, id),
  ];
}

describe("deleting a project", () => {
  it("removes its tab, take-off, pricing, histories, prices, versions and costs, and only its own", () => {
    const { stores, remplir } = monter();
    const [garde, supprime] = [remplir("Garde"), remplir("Supprimée")];
    expect(traces(stores, supprime).every(Boolean)).toBe(true);
    creerSuppression(stores)(supprime);
    expect(traces(stores, supprime).some(Boolean)).toBe(false);
    expect(Object.hasOwn(stores.situations.getState().parAffaire, supprime)).toBe(false);
    expect(traces(stores, garde).every(Boolean)).toBe(true);
  });
});

describe("emptying every synchronised store", () => {
  it("leaves no project data, default settings and a new company's resources, histories emptied", () => {
    const { stores, remplir } = monter();
    const id = remplir("Tout");
    stores.parametres.getState().modifier((parametres) => ({ ...parametres, tva: "20" }));
    stores.modeles.getState().ajouter({ id: "m", nom: "M", creeLe: "d", racines: [] });
    const synchronises = [stores.affaires, stores.metre, stores.prix, stores.situations];
    creerNettoyage([
      ...synchronises,
      stores.couts,
      stores.versions,
      stores.ressources,
      stores.parametres,
      stores.modeles,
    ])();

    expect(traces(stores, id).slice(2).some(Boolean)).toBe(false);
    expect(stores.affaires.getState().ordre).toEqual([]);
    expect(stores.situations.getState().parAffaire).toEqual({});
    expect(stores.modeles.getState().modeles).toEqual([]);
    expect(stores.parametres.getState().tva).toBe(PARAMETRES_DEFAUT.tva);
    const ressources = stores.ressources.getState();
    expect(ressources.etat.ordreBibliotheques).toHaveLength(1);
    expect(ressources.etat.bibliotheques[ressources.etat.ordreBibliotheques[0] ?? ""]?.nom).toBe(
      "Principale",
    );
    expect(ressources.passe).toEqual([]);
  });
});
