// Who is signed in, for which company: the session check (shared between callers unless
// forced), sign-in, registration, sign-out and company switch. A successful check starts the
// synchronisation for the current company; signing out stops it and empties the local data.
import { create } from "zustand";
import { jetonSession, type CacheJeton } from "./jeton";
import { adresseService, creerClientService, ErreurService, type ClientService } from "./service";

export type Role = "admin" | "chiffreur" | "lecteur";

export interface OrganisationMembre {
  readonly organisationId: string;
  readonly nom: string;
  readonly role: Role;
}

export interface Moi {
  readonly utilisateur: { readonly id: string; readonly nom: string; readonly email: string };
  readonly organisation: OrganisationMembre;
  readonly organisations: readonly OrganisationMembre[];
}

export interface EtatSession {
  readonly etat: "inconnu" | "connecte" | "deconnecte";
  readonly moi: Moi | null;
}

export interface Inscription {
  readonly nom: string;
  readonly email: string;
  readonly motDePasse: string;
  readonly organisation: { readonly nom: string; readonly pays: string; readonly devise: string };
}

const ROLES: readonly string[] = ["admin", "chiffreur", "lecteur"];

function champs(valeur: unknown): Record<string, unknown> | undefined {
  return typeof valeur === "object" && valeur !== null
    ? (valeur as Record<string, unknown>)
    : undefined;
}

function lireOrganisation(valeur: unknown): OrganisationMembre | undefined {
  const o = champs(valeur);
  if (typeof o?.organisationId !== "string" || typeof o.nom !== "string") return undefined;
  if (typeof o.role !== "string" || !ROLES.includes(o.role)) return undefined;
  return { organisationId: o.organisationId, nom: o.nom, role: o.role as Role };
}

/** The current user record of the service, or undefined when its shape is not the expected one. */
export function lireMoi(valeur: unknown): Moi | undefined {
  const reponse = champs(valeur);
  const utilisateur = champs(reponse?.utilisateur);
  const organisation = lireOrganisation(reponse?.organisation);
  const liste = reponse?.organisations;
  if (!utilisateur || !organisation || !Array.isArray(liste)) return undefined;
  const { id, nom, email } = utilisateur;
  if (typeof id !== "string" || typeof nom !== "string" || typeof email !== "string") return;
  const organisations = liste.map(lireOrganisation);
  if (organisations.some((entree) => entree === undefined)) return undefined;
  return {
    utilisateur: { id, nom, email },
    organisation,
    organisations: organisations as OrganisationMembre[],
  };
}

type Verification = { ok: true } | { ok: false; erreur: unknown };

export interface DependancesSession {
  readonly client: ClientService;
  readonly jeton: CacheJeton;
  readonly synchronisation: MoteurSynchronisation;
}

export function creerSession({ client, jeton, synchronisation }: DependancesSession) {
  const store = create<EtatSession>()(() => ({ etat: "inconnu", moi: null }));
  let verification: Promise<Verification> | undefined;
  // a check answered after a newer check or a sign-out is dropped
  let generation = 0;

  const verifier = (forcee: boolean): Promise<Verification> => {
    if (!forcee && verification) return verification;
    const courante = ++generation;
    verification = (async (): Promise<Verification> => {
      let moi: Moi | undefined;
      let erreur: unknown;
      try {
        moi = lireMoi(await client.appeler("GET", "/auth/moi"));
        if (!moi) erreur = new ErreurService("interne");
      } catch (echec) {
        erreur = echec;
      }
      if (courante !== generation) return verification ?? { ok: false, erreur };
      if (!moi) {
        store.setState({ etat: "deconnecte", moi: null });
        return { ok: false, erreur };
      }
      store.setState({ etat: "connecte", moi });
      const { organisationId, role } = moi.organisation;
      await synchronisation.demarrer(organisationId, role === "lecteur");
      return { ok: true };
    })();
    return verification;
  };

  /** Saves the token the service gave, then checks the session; rejects when it fails. */
  const ouvrir = async (reponse: unknown) => {
    const recu = champs(reponse)?.jeton;
    if (typeof recu === "string") await jeton.enregistrer(recu);
    const resultat = await verifier(true);
    if (!resultat.ok) throw resultat.erreur;
  };

  return {
    store,
    /** Whether a user is signed in; unless forced, the last (or running) check answers. */
    verifierSession: async (forcee = false): Promise<boolean> => (await verifier(forcee)).ok,
    /** Rejects with the service's error; the session is then left as it was. */
    seConnecter: async (email: string, motDePasse: string): Promise<void> => {
      await ouvrir(
        await client.appeler("POST", "/auth/connexion", { corps: { email, motDePasse } }),
      );
    },
    /** Rejects with the service's error; the session is then left as it was. */
    sInscrire: async (inscription: Inscription): Promise<void> => {
      await ouvrir(await client.appeler("POST", "/auth/inscription", { corps: inscription }));
    },
    /** Replaces the password, the current one required; the service closes the user's other
     * sessions and keeps this one. Rejects with the service's error. */
    changerMotDePasse: async (motDePasse: string, nouveauMotDePasse: string): Promise<void> => {
      await client.appeler("POST", "/auth/mot-de-passe", {
        corps: { motDePasse, nouveauMotDePasse },
      });
    },
    /** Never rejects: the service's refusal is ignored. */
    seDeconnecter: async (): Promise<void> => {
      generation += 1;
      verification = Promise.resolve({ ok: false, erreur: undefined });
      await synchronisation.arreter({ vider: true });
      await client.appeler("POST", "/auth/deconnexion").catch(() => undefined);
      await jeton.enregistrer(null);
      store.setState({ etat: "deconnecte", moi: null });
    },
    /** Never rejects: the switch's refusal is ignored and the check tells where the user is. */
    changerEntreprise: async (organisationId: string): Promise<void> => {
      await client
        .appeler("POST", "/auth/organisation", { corps: { organisationId } })
        .catch(() => undefined);
      await verifier(true);
    },
  };
}

/** What the session asks of the synchronisation. */
export interface MoteurSynchronisation {
  /** Starts for that company (a reader's edits are never saved); never rejects. */
  readonly demarrer: (organisationId: string, lectureSeule: boolean) => Promise<void>;
  /** Stops after a last save; with `vider`, every synchronised store is emptied and the tabs
   * closed, unsaved local edits being backed up first. Never rejects. */
  readonly arreter: (options: { readonly vider: boolean }) => Promise<void>;
}

let synchronisationBranchee: MoteurSynchronisation | undefined;

/** Plugs the application's synchronisation engine in; the session drives it from then on. */
export function brancherSynchronisation(moteur: MoteurSynchronisation): void {
  synchronisationBranchee = moteur;
}

// Until an engine is plugged in (tests of the session's own state), nothing synchronises.
const synchronisationApplication: MoteurSynchronisation = {
  demarrer: (organisationId, lectureSeule) =>
    synchronisationBranchee?.demarrer(organisationId, lectureSeule) ?? Promise.resolve(),
  arreter: (options) => synchronisationBranchee?.arreter(options) ?? Promise.resolve(),
};

const session = creerSession({
  client: creerClientService({ base: adresseService(), jeton: jetonSession }),
  jeton: jetonSession,
  synchronisation: synchronisationApplication,
});

export const useSession = session.store;
export const {
  verifierSession,
  seConnecter,
  sInscrire,
  seDeconnecter,
  changerEntreprise,
  changerMotDePasse,
} = session;
