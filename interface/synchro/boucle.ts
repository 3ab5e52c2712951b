// The save and poll loop of an active company. Saves send what changed shortly after each edit;
// polls bring colleagues' changes. Both go through one chain, so that two never overlap: a poll
// applied between two writes of a save would let that save send the content it read before,
// over a colleague's change. A conflict keeps the service's version on screen and sets the
// local one aside.
import { empreinte } from "../store/empreinte";
import type { Stockage } from "../store/stockage";
import { ErreurService, type ClientService } from "../session/service";
import type { DocumentsConnus } from "./connus";
import { corpsEcriture } from "./corpsEcriture";
import {
  cheminDocument,
  documentDuConflit,
  chargerDocuments,
  type ReponseDocuments,
} from "./documentsService";
import { preparerEmpreintes } from "./empreintes";
import type { EnsembleLiaisons } from "./ensembleLiaisons";
import type { EtatSynchro, useSynchro } from "./etat";
import { cleComposite, separerCle } from "./liaisons";
import { sauvegarder } from "./sauvegardes";

const DELAI_ENREGISTREMENT_MS = 1000;

/** The service's refusals of a call made for a company the session no longer works for. */
const CODES_ENTREPRISE_CHANGEE: readonly string[] = [
  "organisation_retiree",
  "organisation_changee",
];

export function entrepriseChangee(erreur: unknown): boolean {
  return (
    erreur instanceof ErreurService &&
    erreur.statut === 403 &&
    CODES_ENTREPRISE_CHANGEE.includes(erreur.code)
  );
}

/** The company the loop works for, shared with the engine that starts and stops it. */
export interface Session {
  /** The active company's id, or null while stopped. */
  active: string | null;
  lectureSeule: boolean;
  /** A 401, or a company the session no longer works for, stops every write until the session
   * is opened again. */
  sessionRefusee: boolean;
  /** The service's time of the last documents received. */
  horodatage: string;
}

export interface ContexteBoucle {
  readonly etat: typeof useSynchro;
  readonly client: ClientService;
  readonly stockage: Stockage;
  readonly stores: EnsembleLiaisons;
  readonly connus: DocumentsConnus;
  readonly session: Session;
}

export interface Boucle {
  /** Saves after the delay, unless an edit comes sooner; nothing while the engine applies. */
  readonly planifier: (delai?: number) => void;
  /** Saves pending changes now and waits for every save; never rejects. */
  readonly enregistrerMaintenant: () => Promise<void>;
  readonly interroger: () => void;
  /** Sets a local content aside as a conflict. */
  readonly sauvegarderConflit: (cle: string, contenu: unknown) => void;
}

export function creerBoucle({
  etat,
  client,
  stockage,
  stores,
  connus,
  session,
}: ContexteBoucle): Boucle {
  let minuterie: ReturnType<typeof setTimeout> | undefined;
  let chaine: Promise<void> = Promise.resolve();

  const statut = (suivant: EtatSynchro) => {
    etat.setState({ etat: suivant });
  };

  const changements = () => connus.changements(stores.produire());

  /** Stores may reshape what they are given (the register lists projects missing from its
   * order): what they produce then is theirs to send, or the next colleague's change would be
   * taken for a conflict. */
  const planifierSiRemodele = () => {
    if (!session.lectureSeule && changements().size > 0) planifier();
  };

  const sauvegarderConflit = (cle: string, contenu: unknown) => {
    sauvegarder(stockage, new Date(), `conflit ${cle}`, contenu ?? null);
    etat.setState((courant) => ({ conflits: courant.conflits + 1 }));
  };

  /** The service's version of one document goes into the stores of its type only. */
  /** The session works for another company now: writes stop, unsaved edits are set aside. */
  const quitterEntreprise = () => {
    session.sessionRefusee = true;
    const nonEnregistres = session.lectureSeule ? new Map() : changements();
    if (nonEnregistres.size > 0) {
      sauvegarder(stockage, new Date(), "donnees-locales", Object.fromEntries(nonEnregistres));
    }
    connus.ecrire();
    statut("entreprise_changee");
  };

  const reprendreVersionService = (cle: string, contenu: unknown) => {
    const documents = stores.produire();
    if (contenu === null || contenu === undefined) documents.delete(cle);
    else documents.set(cle, contenu);
    stores.appliquer(documents, new Set([separerCle(cle).type]));
  };

  const enregistrerUneFois = async () => {
    if (session.active === null || session.sessionRefusee) return;
    if (session.lectureSeule) {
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
          organisation: session.active,
        });
        connus.retenir(cle, reponse.version, contenu);
      } catch (erreur) {
        if (!(erreur instanceof ErreurService)) throw erreur;
        if (entrepriseChangee(erreur)) {
          quitterEntreprise();
          return;
        }
        if (erreur.statut === undefined) {
          horsLigne = true;
          break;
        }
        if (erreur.statut === 401) {
          session.sessionRefusee = true;
          connus.ecrire();
          statut("erreur");
          return;
        }
        if (erreur.statut === 409) {
          const courant = documentDuConflit(erreur.corps);
          const contenuService = courant?.contenu ?? null;
          connus.retenir(cle, courant?.version ?? 0, contenuService);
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
    connus.ecrire();
    if (horsLigne) statut("hors_ligne");
    else etat.setState({ etat: "enregistre", derniere: new Date().toISOString() });
    if (reprise) planifierSiRemodele();
  };

  const interrogerUneFois = async () => {
    const organisation = session.active;
    if (organisation === null || session.sessionRefusee) return;
    let reponse: ReponseDocuments;
    try {
      reponse = await chargerDocuments(client, organisation, session.horodatage);
    } catch (erreur) {
      if (entrepriseChangee(erreur)) quitterEntreprise();
      else statut("hors_ligne");
      return;
    }
    session.horodatage = reponse.horodatage;
    const fusion = stores.produire();
    const types = new Set<string>();
    for (const document of reponse.documents) {
      const cle = cleComposite(document.type, document.cle);
      const connu = connus.get(cle);
      if (connu && connu.version >= document.version) continue;
      const local = empreinte(fusion.get(cle));
      if (connu && local !== connu.empreinte && local !== empreinte(document.contenu)) {
        sauvegarderConflit(cle, fusion.get(cle));
      }
      connus.retenir(cle, document.version, document.contenu);
      if (document.contenu === null) fusion.delete(cle);
      else fusion.set(cle, document.contenu);
      types.add(document.type);
    }
    if (types.size > 0) {
      stores.appliquer(fusion, types);
      connus.ecrire();
    }
    if (etat.getState().etat === "hors_ligne") planifier(0);
    else if (types.size > 0) planifierSiRemodele();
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
      await preparerEmpreintes(stores.produire().values());
      await enregistrerUneFois();
    });
  };

  const planifier = (delai = DELAI_ENREGISTREMENT_MS) => {
    if (stores.appliquant || session.active === null || session.sessionRefusee) return;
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

  const interroger = () => {
    enchainer(interrogerUneFois);
  };

  return { planifier, enregistrerMaintenant, interroger, sauvegarderConflit };
}
