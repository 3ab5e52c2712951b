// The synchronisation of the stores with the company's documents on the service, as the session
// drives it: start for a company (first load and merge with what this device holds), then the
// save and poll loop, and stop with or without emptying.
//
// Local data that a sign-out or a failed load would empty is set aside under a
// `korvane.sauvegarde.*` key before it goes, so no edit is ever dropped silently.
import type { MoteurSynchronisation } from "../session/session";
import type { ClientService } from "../session/service";
import type { Stockage } from "../store/stockage";
import { creerBoucle, type Session } from "./boucle";
import { DocumentsConnus, lireConnus } from "./connus";
import { chargerDocuments, type ReponseDocuments } from "./documentsService";
import { EnsembleLiaisons } from "./ensembleLiaisons";
import type { EtatSynchro, useSynchro } from "./etat";
import type { Documents, Liaison } from "./liaisons";
import { aDesAffaires, fusionner } from "./premierChargement";
import { sauvegarder } from "./sauvegardes";

/** Id of the company whose data the stores hold, or "aucune" after a sign-out. */
export const CLE_ORGANISATION_CACHEE = "korvane.cache.organisation";
const CLE_DERNIER_IMPORT = "korvane.import.dernier";

const PERIODE_INTERROGATION_MS = 20_000;

export interface MoteurComplet extends MoteurSynchronisation {
  /** Saves pending changes now and waits for every save; never rejects. */
  readonly enregistrerMaintenant: () => Promise<void>;
}

export interface DependancesMoteur {
  readonly etat: typeof useSynchro;
  readonly client: ClientService;
  readonly stockage: Stockage;
  readonly liaisons: readonly Liaison[];
  readonly fermerOnglets: () => void;
  /** Calls back when the window becomes visible again; returns the unsubscription. */
  readonly ecouterVisibilite: (rappel: () => void) => () => void;
}

export function creerMoteurSynchronisation(dependances: DependancesMoteur): MoteurComplet {
  const { etat, client, stockage } = dependances;
  const stores = new EnsembleLiaisons(dependances.liaisons);
  const connus = new DocumentsConnus(stockage, stores.types());
  const session: Session = {
    active: null,
    lectureSeule: false,
    sessionRefusee: false,
    horodatage: "",
  };
  const boucle = creerBoucle({ etat, client, stockage, stores, connus, session });
  let abandons: (() => void)[] = [];

  const statut = (suivant: EtatSynchro) => {
    etat.setState({ etat: suivant });
  };

  /** Closes the tabs of the data that goes, and forgets its last import. */
  const quitterDonnees = () => {
    dependances.fermerOnglets();
    stockage.retirer(CLE_DERNIER_IMPORT);
  };

  /** Backs up the local data as a whole when the register holds projects. */
  const mettreDeCote = (locaux: Documents) => {
    if (aDesAffaires(locaux)) {
      sauvegarder(stockage, new Date(), "donnees-locales", Object.fromEntries(locaux));
    }
  };

  const ecouter = () => {
    abandons = stores.ecouter(() => {
      boucle.planifier();
    });
    const periodique = setInterval(boucle.interroger, PERIODE_INTERROGATION_MS);
    abandons.push(() => {
      clearInterval(periodique);
    }, dependances.ecouterVisibilite(boucle.interroger));
  };

  const charger = async (organisationId: string, lecture: boolean) => {
    if (session.active === organisationId) {
      session.lectureSeule = lecture;
      if (session.sessionRefusee) {
        session.sessionRefusee = false;
        boucle.planifier(0);
      }
      return;
    }
    if (session.active !== null) await arreter({ vider: false });
    session.sessionRefusee = false;
    etat.setState({ etat: "chargement", conflits: 0 });
    const cachee = stockage.lire(CLE_ORGANISATION_CACHEE);
    let service: ReponseDocuments;
    try {
      service = await chargerDocuments(client, organisationId);
    } catch {
      if (cachee !== organisationId) {
        mettreDeCote(stores.produire());
        stores.vider();
        quitterDonnees();
      }
      statut("hors_ligne");
      return;
    }
    session.horodatage = service.horodatage;
    const locaux = stores.produire();
    const anciens = cachee === organisationId ? lireConnus(stockage) : new Map();
    const fusion = fusionner(
      { service, locaux, cachee, organisationId, anciens, lire: (cle, c) => stores.lire(cle, c) },
      connus,
    );
    for (const [cle, contenu] of fusion.conflits) boucle.sauvegarderConflit(cle, contenu);
    if (cachee !== organisationId && cachee !== null) quitterDonnees();
    if (fusion.mettreDeCote) mettreDeCote(locaux);
    stores.appliquer(fusion.documents);
    session.active = organisationId;
    session.lectureSeule = lecture;
    stockage.ecrire(CLE_ORGANISATION_CACHEE, organisationId);
    connus.ecrire();
    ecouter();
    statut(session.lectureSeule ? "lecture_seule" : "enregistre");
    boucle.planifier(0);
  };

  let demarrage: { organisationId: string; promesse: Promise<void> } | undefined;

  const demarrer = (organisationId: string, lecture: boolean): Promise<void> => {
    if (demarrage?.organisationId === organisationId) return demarrage.promesse;
    const promesse = charger(organisationId, lecture).finally(() => {
      if (demarrage?.promesse === promesse) demarrage = undefined;
    });
    demarrage = { organisationId, promesse };
    return promesse;
  };

  const arreter = async ({ vider }: { readonly vider: boolean }) => {
    await boucle.enregistrerMaintenant();
    for (const abandon of abandons) abandon();
    abandons = [];
    if (vider) {
      // what the last save could not send must not go with the emptied stores
      // (an engine whose first load failed compares with what the last run saved)
      if (session.active === null) connus.relire();
      const nonEnregistres = session.lectureSeule
        ? new Map()
        : connus.changements(stores.produire());
      if (nonEnregistres.size > 0) {
        sauvegarder(stockage, new Date(), "donnees-locales", Object.fromEntries(nonEnregistres));
      }
      stores.vider();
      quitterDonnees();
      connus.effacer();
      stockage.ecrire(CLE_ORGANISATION_CACHEE, "aucune");
    }
    session.active = null;
    statut("inactif");
  };

  return { demarrer, arreter, enregistrerMaintenant: boucle.enregistrerMaintenant };
}
