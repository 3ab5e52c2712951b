// The synchronisation of the stores with the company's documents on the service, as the session
// drives it: start for a company (first load and merge with what this device holds), saves of
// what changed shortly after each edit, polling for colleagues' changes, stop with or without
// emptying, and the status the frame shows.
//
// Saves go through one chain so that two never overlap. A conflict keeps the service's version
// on screen and sets the local one aside under a `korvane.sauvegarde.*` key; local data that a
// sign-out or a failed load would empty is set aside the same way before it goes, so no edit is
// ever dropped silently.
//
// Public surface: `EtatSynchro`, `Synchro`, `useSynchro`, `MoteurSynchronisation`,
// `MoteurComplet`, `DependancesMoteur`, `creerMoteurSynchronisation`, `moteurSynchronisation`,
// `CLE_ORGANISATION_CACHEE`, `CLE_CONNUS`.
import { create } from "zustand";
import { corpsEcriture } from "./corpsEcriture";
import { empreinte, empreinteDuTexte, EMPREINTE_NULLE } from "../store/empreinte";
import { preparerEmpreintes } from "./empreintes";
import { cleComposite, separerCle, type Documents, type Liaison } from "./liaisons";
import type { MoteurSynchronisation } from "../session/session";
import { sauvegarder } from "./sauvegardes";
import { ErreurService, type ClientService } from "../session/service";
import type { Stockage } from "../store/stockage";

export type EtatSynchro =
  | "inactif"
  | "chargement"
  | "enregistrement"
  | "enregistre"
  | "hors_ligne"
  | "erreur"
  | "lecture_seule";

export interface Synchro {
  readonly etat: EtatSynchro;
  /** Conflicts since the company was activated. */
  readonly conflits: number;
  /** Date-time of the last completed save, or null. */
  readonly derniere: string | null;
}

export const useSynchro = create<Synchro>()(() => ({
  etat: "inactif",
  conflits: 0,
  derniere: null,
}));

/** Id of the company whose data the stores hold, or "aucune" after a sign-out. */
export const CLE_ORGANISATION_CACHEE = "korvane.cache.organisation";
/** Versions and fingerprints of the documents last exchanged with the service. */
export const CLE_CONNUS = "korvane.synchro.connus";
const CLE_DERNIER_IMPORT = "korvane.import.dernier";

const FORME_EMPREINTE = /^[0-9a-f]{64}$/;
const DELAI_ENREGISTREMENT_MS = 1000;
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

interface Connu {
  readonly version: number;
  readonly empreinte: string;
}

interface DocumentService {
  readonly type: string;
  readonly cle: string;
  readonly version: number;
  readonly contenu: unknown;
}

interface ReponseDocuments {
  readonly horodatage: string;
  readonly documents: readonly DocumentService[];
}

function lireDocuments(reponse: unknown): ReponseDocuments {
  const corps = reponse as Partial<ReponseDocuments> | undefined;
  if (typeof corps?.horodatage !== "string" || !Array.isArray(corps.documents)) {
    throw new ErreurService("interne");
  }
  return { horodatage: corps.horodatage, documents: corps.documents };
}

/** The service's current document carried by a 409, when there is one. */
function documentDuConflit(corps: unknown): { version: number; contenu: unknown } | undefined {
  const document = (corps as { document?: { version?: unknown; contenu?: unknown } } | undefined)
    ?.document;
  if (typeof document?.version !== "number") return undefined;
  return { version: document.version, contenu: document.contenu ?? null };
}

function cheminDocument(composite: string): string {
  const { type, cle } = separerCle(composite);
  return `/documents/${encodeURIComponent(type)}/${encodeURIComponent(cle)}`;
}

export function creerMoteurSynchronisation(dependances: DependancesMoteur): MoteurComplet {
  const { etat, client, stockage, liaisons } = dependances;
  const typesLies = new Set(liaisons.flatMap((liaison) => liaison.types));

  let active: string | null = null;
  let lectureSeule = false;
  // a 401 stops every write until the session is opened again
  let sessionRefusee = false;
  let horodatage = "";
  let appliquant = false;
  let minuterie: ReturnType<typeof setTimeout> | undefined;
  let chaine: Promise<void> = Promise.resolve();
  let connus = new Map<string, Connu>();
  let abandons: (() => void)[] = [];

  const statut = (suivant: EtatSynchro) => {
    etat.setState({ etat: suivant });
  };

  const documentsLocaux = (): Map<string, unknown> => {
    const documents = new Map<string, unknown>();
    for (const liaison of liaisons)
      for (const [cle, c] of liaison.produire()) documents.set(cle, c);
    return documents;
  };

  const appliquer = (documents: Documents, types?: ReadonlySet<string>) => {
    appliquant = true;
    try {
      for (const liaison of liaisons) {
        if (!types || liaison.types.some((type) => types.has(type))) liaison.remplacer(documents);
      }
    } finally {
      appliquant = false;
    }
  };

  const viderLiaisons = () => {
    appliquant = true;
    try {
      for (const liaison of liaisons) liaison.vider();
    } finally {
      appliquant = false;
    }
    dependances.fermerOnglets();
    stockage.retirer(CLE_DERNIER_IMPORT);
  };

  const aDesAffaires = (locaux: Documents) =>
    [...locaux.keys()].some((cle) => separerCle(cle).type === "affaire");

  const lireConnus = (): Map<string, Connu> => {
    try {
      const paires = JSON.parse(stockage.lire(CLE_CONNUS) ?? "[]") as [string, Connu][];
      return new Map(
        (Array.isArray(paires) ? paires : []).map(([cle, { version, empreinte: lue }]) => [
          cle,
          // a map saved before fingerprints were digests holds the canonical texts themselves
          { version, empreinte: FORME_EMPREINTE.test(lue) ? lue : empreinteDuTexte(lue) },
        ]),
      );
    } catch {
      return new Map();
    }
  };

  const ecrireConnus = () => {
    stockage.ecrire(CLE_CONNUS, JSON.stringify([...connus]));
  };

  /** Local documents that differ from the known ones, then known ones no longer produced (null). */
  const changements = (): Map<string, unknown> => {
    const locaux = documentsLocaux();
    const aEcrire = new Map<string, unknown>();
    for (const [cle, contenu] of locaux) {
      if (connus.get(cle)?.empreinte !== empreinte(contenu)) aEcrire.set(cle, contenu);
    }
    for (const [cle, connu] of connus) {
      if (
        !locaux.has(cle) &&
        connu.empreinte !== EMPREINTE_NULLE &&
        typesLies.has(separerCle(cle).type)
      ) {
        aEcrire.set(cle, null);
      }
    }
    return aEcrire;
  };

  /** Stores may reshape what they are given (the register lists projects missing from its
   * order): what they produce then is theirs to send, or the next colleague's change would be
   * taken for a conflict. */
  const planifierSiRemodele = () => {
    if (!lectureSeule && changements().size > 0) planifier();
  };

  const sauvegarderConflit = (cle: string, contenu: unknown) => {
    sauvegarder(stockage, new Date(), `conflit ${cle}`, contenu ?? null);
    etat.setState((courant) => ({ conflits: courant.conflits + 1 }));
  };

  /** The service's version of one document goes into the stores of its type only. */
  const reprendreVersionService = (cle: string, contenu: unknown) => {
    const documents = documentsLocaux();
    if (contenu === null || contenu === undefined) documents.delete(cle);
    else documents.set(cle, contenu);
    appliquer(documents, new Set([separerCle(cle).type]));
  };

  const enregistrerUneFois = async () => {
    if (active === null || sessionRefusee) return;
    if (lectureSeule) {
      statut("lecture_seule");
      return;
    }
    const aEcrire = changements();
    if (aEcrire.size === 0) {
      statut("enregistre");
      return;
    }
    statut("enregistrement");
    let horsLigne = false;
    let reprise = false;
    for (const [cle, contenu] of aEcrire) {
      const version = connus.get(cle)?.version ?? 0;
      try {
        const reponse = await client.appeler<{ version: number }>("PUT", cheminDocument(cle), {
          corps: corpsEcriture(version, contenu),
        });
        connus.set(cle, { version: reponse.version, empreinte: empreinte(contenu) });
      } catch (erreur) {
        if (!(erreur instanceof ErreurService)) throw erreur;
        if (erreur.statut === undefined) {
          horsLigne = true;
          break;
        }
        if (erreur.statut === 401) {
          sessionRefusee = true;
          ecrireConnus();
          statut("erreur");
          return;
        }
        if (erreur.statut === 409) {
          const courant = documentDuConflit(erreur.corps);
          const contenuService = courant?.contenu ?? null;
          connus.set(cle, { version: courant?.version ?? 0, empreinte: empreinte(contenuService) });
          // the service holding this very content is an earlier write whose answer was lost
          if (empreinte(contenuService) !== empreinte(contenu)) {
            sauvegarderConflit(cle, contenu);
            reprendreVersionService(cle, contenuService);
            reprise = true;
          }
        }
        // any other refusal leaves the document as it is: it goes again at the next save
      }
    }
    ecrireConnus();
    if (horsLigne) statut("hors_ligne");
    else etat.setState({ etat: "enregistre", derniere: new Date().toISOString() });
    if (reprise) planifierSiRemodele();
  };

  const enchainer = (travail: () => Promise<void>) => {
    chaine = chaine.then(travail).catch((erreur: unknown) => {
      console.error("Synchronisation interrompue", erreur);
      statut("hors_ligne");
    });
  };

  const ajouterEnregistrement = () => {
    enchainer(async () => {
      // a large document's digest is computed off the page's thread, not in the save's task
      await preparerEmpreintes(documentsLocaux().values());
      await enregistrerUneFois();
    });
  };

  const planifier = (delai = DELAI_ENREGISTREMENT_MS) => {
    if (appliquant || active === null || sessionRefusee) return;
    clearTimeout(minuterie);
    statut("enregistrement");
    minuterie = setTimeout(() => {
      minuterie = undefined;
      ajouterEnregistrement();
    }, delai);
  };

  const enregistrerMaintenant = async () => {
    if (minuterie !== undefined) {
      clearTimeout(minuterie);
      minuterie = undefined;
      ajouterEnregistrement();
    }
    await chaine;
  };

  // a poll runs in the chain too: applied between two writes of a save, the service's newer
  // version would let that save send the content it read before, over a colleague's change
  const interroger = () => {
    enchainer(interrogerUneFois);
  };

  const interrogerUneFois = async () => {
    if (active === null) return;
    let reponse: ReponseDocuments;
    try {
      reponse = lireDocuments(
        await client.appeler("GET", `/documents?depuis=${encodeURIComponent(horodatage)}`),
      );
    } catch {
      statut("hors_ligne");
      return;
    }
    horodatage = reponse.horodatage;
    const fusion = documentsLocaux();
    const types = new Set<string>();
    for (const document of reponse.documents) {
      const cle = cleComposite(document.type, document.cle);
      const connu = connus.get(cle);
      if (connu && connu.version >= document.version) continue;
      const local = empreinte(fusion.get(cle));
      if (connu && local !== connu.empreinte && local !== empreinte(document.contenu)) {
        sauvegarderConflit(cle, fusion.get(cle));
      }
      connus.set(cle, { version: document.version, empreinte: empreinte(document.contenu) });
      if (document.contenu === null) fusion.delete(cle);
      else fusion.set(cle, document.contenu);
      types.add(document.type);
    }
    if (types.size > 0) {
      appliquer(fusion, types);
      ecrireConnus();
    }
    if (etat.getState().etat === "hors_ligne") planifier(0);
    else if (types.size > 0) planifierSiRemodele();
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

  const charger = async (organisationId: string, lecture: boolean) => {
    if (active === organisationId) {
      lectureSeule = lecture;
      if (sessionRefusee) {
        sessionRefusee = false;
        planifier(0);
      }
      return;
    }
    if (active !== null) await arreter({ vider: false });
    sessionRefusee = false;
    etat.setState({ etat: "chargement", conflits: 0 });
    const cachee = stockage.lire(CLE_ORGANISATION_CACHEE);
    let service: ReponseDocuments;
    try {
      service = lireDocuments(await client.appeler("GET", "/documents"));
    } catch {
      if (cachee !== organisationId) {
        mettreDeCote(documentsLocaux());
        viderLiaisons();
      }
      statut("hors_ligne");
      return;
    }
    horodatage = service.horodatage;
    const locaux = documentsLocaux();
    const fusion = new Map<string, unknown>();
    const versionsService = new Map<string, number>();
    connus = new Map();
    for (const document of service.documents) {
      const cle = cleComposite(document.type, document.cle);
      versionsService.set(cle, document.version);
      connus.set(cle, { version: document.version, empreinte: empreinte(document.contenu) });
      if (document.contenu !== null) fusion.set(cle, document.contenu);
    }
    if (cachee === organisationId) {
      const anciens = lireConnus();
      for (const [cle, contenu] of locaux) {
        const local = empreinte(contenu);
        if (local === connus.get(cle)?.empreinte) continue;
        // A document never exchanged is a local one all the same: a write whose answer was lost
        // leaves it unknown while the service holds it, and a colleague may have changed it since.
        const ancien = anciens.get(cle);
        if (ancien?.empreinte === local) continue;
        if ((versionsService.get(cle) ?? 0) === (ancien?.version ?? 0)) fusion.set(cle, contenu);
        else sauvegarderConflit(cle, contenu);
      }
    } else {
      if (cachee !== null) {
        dependances.fermerOnglets();
        stockage.retirer(CLE_DERNIER_IMPORT);
      }
      if (cachee === null && service.documents.length === 0 && aDesAffaires(locaux)) {
        for (const [cle, contenu] of locaux) fusion.set(cle, contenu);
      } else {
        mettreDeCote(locaux);
      }
    }
    appliquer(fusion);
    active = organisationId;
    lectureSeule = lecture;
    stockage.ecrire(CLE_ORGANISATION_CACHEE, organisationId);
    ecrireConnus();
    abandons = liaisons.map((liaison) =>
      liaison.ecouter(() => {
        planifier();
      }),
    );
    const periodique = setInterval(interroger, PERIODE_INTERROGATION_MS);
    abandons.push(() => {
      clearInterval(periodique);
    }, dependances.ecouterVisibilite(interroger));
    statut(lectureSeule ? "lecture_seule" : "enregistre");
    planifier(0);
  };

  /** Backs up the local data as a whole when the register holds projects. */
  const mettreDeCote = (locaux: Documents) => {
    if (aDesAffaires(locaux)) {
      sauvegarder(stockage, new Date(), "donnees-locales", Object.fromEntries(locaux));
    }
  };

  const arreter = async ({ vider }: { readonly vider: boolean }) => {
    await enregistrerMaintenant();
    for (const abandon of abandons) abandon();
    abandons = [];
    if (vider) {
      // what the last save could not send must not go with the emptied stores
      // (an engine whose first load failed compares with what the last run saved)
      if (active === null) connus = lireConnus();
      const nonEnregistres = lectureSeule ? new Map() : changements();
      if (nonEnregistres.size > 0) {
        sauvegarder(stockage, new Date(), "donnees-locales", Object.fromEntries(nonEnregistres));
      }
      viderLiaisons();
      connus = new Map();
      stockage.retirer(CLE_CONNUS);
      stockage.ecrire(CLE_ORGANISATION_CACHEE, "aucune");
    }
    active = null;
    statut("inactif");
  };

  return { demarrer, arreter, enregistrerMaintenant };
}
