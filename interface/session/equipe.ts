// The company's members, invitations and price-sharing choice on the service: typed calls whose
// answers are checked before use. Every call rejects with `ErreurService` (a refusal's code,
// `reseau` when the service does not answer, `interne` for an answer of the wrong shape).
import { jetonSession } from "./jeton";
import { adresseService, creerClientService, ErreurService, type ClientService } from "./service";
import type { Role } from "./session";

export interface Membre {
  readonly utilisateurId: string;
  readonly nom: string;
  readonly email: string;
  readonly role: Role;
}

export interface InvitationEnCours {
  readonly id: string;
  readonly email: string;
  readonly role: Role;
  readonly expireLe: string;
}

export interface InvitationRecue {
  readonly organisation: string;
  readonly email: string;
  readonly role: Role;
  readonly etat: "valide" | "expiree" | "acceptee";
  readonly compteExistant: boolean;
}

export interface Partage {
  readonly partageDonnees: boolean;
  readonly partageAccordeLe: string | null;
}

export const ROLES: readonly Role[] = ["admin", "chiffreur", "lecteur"];
const ETATS_INVITATION = ["valide", "expiree", "acceptee"];

type Champs = Readonly<Record<string, unknown>>;

function objet(valeur: unknown): Champs {
  if (typeof valeur !== "object" || valeur === null) throw new ErreurService("interne");
  return valeur as Champs;
}

function texte(champs: Champs, nom: string): string {
  const valeur = champs[nom];
  if (typeof valeur !== "string") throw new ErreurService("interne");
  return valeur;
}

function role(champs: Champs): Role {
  const valeur = texte(champs, "role");
  if (!ROLES.includes(valeur as Role)) throw new ErreurService("interne");
  return valeur as Role;
}

function liste(champs: Champs, nom: string): Champs[] {
  const valeur = champs[nom];
  if (!Array.isArray(valeur)) throw new ErreurService("interne");
  return valeur.map(objet);
}

export function creerEquipe(client: ClientService) {
  return {
    lireMembres: async () => {
      const corps = objet(await client.appeler("GET", "/membres"));
      return {
        membres: liste(corps, "membres").map((m): Membre => ({
          utilisateurId: texte(m, "utilisateurId"),
          nom: texte(m, "nom"),
          email: texte(m, "email"),
          role: role(m),
        })),
        invitations: liste(corps, "invitations").map((i): InvitationEnCours => ({
          id: texte(i, "id"),
          email: texte(i, "email"),
          role: role(i),
          expireLe: texte(i, "expireLe"),
        })),
      };
    },
    changerRole: (utilisateurId: string, nouveau: Role) =>
      client.appeler<undefined>("PUT", `/membres/${utilisateurId}`, { corps: { role: nouveau } }),
    retirer: (utilisateurId: string) =>
      client.appeler<undefined>("DELETE", `/membres/${utilisateurId}`),
    /** The link the invited person opens: built by the service from its public address, since
     * the page's own origin may be one nobody else reaches (the desktop window's). */
    inviter: async (email: string, nouveau: Role) =>
      texte(
        objet(await client.appeler("POST", "/invitations", { corps: { email, role: nouveau } })),
        "lien",
      ),
    annulerInvitation: (id: string) => client.appeler<undefined>("DELETE", `/invitations/${id}`),
    lireInvitation: async (jeton: string): Promise<InvitationRecue> => {
      const corps = objet(await client.appeler("GET", `/invitations/${encodeURIComponent(jeton)}`));
      const etat = texte(corps, "etat");
      if (!ETATS_INVITATION.includes(etat)) throw new ErreurService("interne");
      return {
        organisation: texte(corps, "organisation"),
        email: texte(corps, "email"),
        role: role(corps),
        etat: etat as InvitationRecue["etat"],
        compteExistant: corps.compteExistant === true,
      };
    },
    /** The session token the service gave a new account, or null. */
    accepterInvitation: async (
      jeton: string,
      compte?: { readonly nom: string; readonly motDePasse: string },
    ): Promise<string | null> => {
      const chemin = `/invitations/${encodeURIComponent(jeton)}/accepter`;
      const reponse = await client.appeler("POST", chemin, { corps: compte ?? {} });
      const recu = typeof reponse === "object" && reponse !== null ? objet(reponse).jeton : null;
      return typeof recu === "string" ? recu : null;
    },
    lirePartage: async (): Promise<Partage> => {
      const corps = objet(await client.appeler("GET", "/organisation"));
      return {
        partageDonnees: corps.partageDonnees === true,
        partageAccordeLe:
          typeof corps.partageAccordeLe === "string" ? corps.partageAccordeLe : null,
      };
    },
    changerPartage: (partage: boolean) =>
      client.appeler<undefined>("PUT", "/organisation/partage", { corps: { partage } }),
  };
}

export type Equipe = ReturnType<typeof creerEquipe>;

export const equipe = creerEquipe(
  creerClientService({ base: adresseService(), jeton: jetonSession }),
);
