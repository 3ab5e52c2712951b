// The service as the campaign reaches it without the interface: accounts and sessions, and a
// colleague who reads and writes the company's documents directly over HTTP with a session of
// their own, as another device would.

export interface DocumentService {
  readonly version: number;
  readonly contenu: unknown;
}

export interface Compte {
  readonly email: string;
  readonly organisationId: string;
  readonly jeton: string;
}

const MOT_DE_PASSE = "mot-de-passe-de-campagne";

async function appeler(
  adresse: string,
  methode: string,
  chemin: string,
  jeton: string | null,
  corps?: unknown,
): Promise<{ statut: number; corps: unknown }> {
  const reponse = await fetch(`${adresse}/api${chemin}`, {
    method: methode,
    headers: {
      ...(jeton === null ? {} : { authorization: `Bearer ${jeton}` }),
      ...(corps === undefined ? {} : { "content-type": "application/json" }),
    },
    ...(corps === undefined ? {} : { body: JSON.stringify(corps) }),
  });
  const texte = await reponse.text();
  return {
    statut: reponse.status,
    corps: texte === "" ? undefined : (JSON.parse(texte) as unknown),
  };
}

function exiger(reponse: { statut: number; corps: unknown }, quoi: string): unknown {
  if (reponse.statut >= 300) throw new Error(`${quoi} : ${String(reponse.statut)}`);
  return reponse.corps;
}

/** A new user with a new company, signed in. */
export async function creerCompte(adresse: string, nom: string): Promise<Compte> {
  const email = `${nom}@campagne.ci`;
  const { jeton } = exiger(
    await appeler(adresse, "POST", "/auth/inscription", null, {
      nom,
      email,
      motDePasse: MOT_DE_PASSE,
      organisation: { nom: `Entreprise ${nom}`, pays: "CI", devise: "XOF" },
    }),
    "inscription",
  ) as { jeton: string };
  const moi = exiger(await appeler(adresse, "GET", "/auth/moi", jeton), "session") as {
    organisation: { organisationId: string };
  };
  return { email, organisationId: moi.organisation.organisationId, jeton };
}

/** A new session of that user; returns its token. */
export async function ouvrirSession(adresse: string, email: string): Promise<string> {
  const reponse = await appeler(adresse, "POST", "/auth/connexion", null, {
    email,
    motDePasse: MOT_DE_PASSE,
  });
  return (exiger(reponse, "connexion") as { jeton: string }).jeton;
}

export async function fermerSession(adresse: string, jeton: string): Promise<void> {
  exiger(await appeler(adresse, "POST", "/auth/deconnexion", jeton), "déconnexion");
}

export class Collegue {
  constructor(
    private readonly adresse: string,
    private readonly jeton: string,
  ) {}

  /** The company's current documents by "type|cle", deleted ones included (null content). */
  async documents(): Promise<Map<string, DocumentService>> {
    const { documents } = exiger(
      await appeler(this.adresse, "GET", "/documents", this.jeton),
      "lecture des documents",
    ) as { documents: (DocumentService & { type: string; cle: string })[] };
    return new Map(documents.map((d) => [`${d.type}|${d.cle}`, d]));
  }

  /** Writes the change of the current content, reading again after each conflict; returns the
   * content it changed. */
  async modifier(cle: string, change: (contenu: unknown) => unknown): Promise<unknown> {
    let courant = (await this.documents()).get(cle) ?? { version: 0, contenu: null };
    const [type = "", id = ""] = cle.split("|");
    const chemin = `/documents/${encodeURIComponent(type)}/${encodeURIComponent(id)}`;
    for (;;) {
      const reponse = await appeler(this.adresse, "PUT", chemin, this.jeton, {
        version: courant.version,
        contenu: change(courant.contenu),
      });
      if (reponse.statut !== 409) {
        exiger(reponse, `écriture de ${cle}`);
        return courant.contenu;
      }
      courant = (reponse.corps as { document?: DocumentService }).document ?? {
        version: 0,
        contenu: null,
      };
    }
  }
}
