// One random scenario of the fault campaign, drawn from its seed: a device edits the company's
// documents through its stores while the network drops, answers get lost, a colleague writes
// the same documents, the session is closed and opened again, and the page restarts while a
// save is in flight. Every edit leaves a mark (⟦e12⟧ for the device, ⟦c7⟧ for the colleague)
// inside the document it changes; edits only add marks, and deleting a project is the one
// change that drops them on purpose.
//
// After every step it checks that nothing was lost: every mark is in the service's current
// documents, on the device's screen or in one of its backups; and a mark that leaves the
// device's screen or the service's current documents is in a backup, unless a deletion took it
// away. At the end the network comes back and the device must agree with the service.
import { IDBFactory } from "fake-indexeddb";
import { vi } from "vitest";
import { empreinte } from "../../store/empreinte";
import { separerCle } from "../liaisons";
import {
  Collegue,
  creerCompte,
  fermerSession,
  ouvrirSession,
  type DocumentService,
} from "./collegue";
import { ouvrirPoste, type Poste } from "./poste";
import { mulberry32 } from "../../valeurs/hasard.essai";

export interface Bilan {
  readonly graine: number;
  /** The steps played, the failing one last. */
  readonly journal: readonly string[];
  /** Why the scenario failed; undefined when it held. */
  readonly echec?: string;
}

const MARQUE = /⟦[ec]\d+⟧/gu;

function marquesDe(contenu: unknown): string[] {
  return contenu === null || contenu === undefined
    ? []
    : (JSON.stringify(contenu).match(MARQUE) ?? []);
}

/** Marks by document, over a set of contents. */
function repertorier(contenus: Iterable<[string, unknown]>): Map<string, Set<string>> {
  const parDocument = new Map<string, Set<string>>();
  for (const [cle, contenu] of contenus) {
    for (const marque of marquesDe(contenu)) {
      const marques = parDocument.get(cle) ?? new Set();
      marques.add(marque);
      parDocument.set(cle, marques);
    }
  }
  return parDocument;
}

function toutes(parDocument: Map<string, Set<string>>): Set<string> {
  return new Set([...parDocument.values()].flatMap((marques) => [...marques]));
}

function tirage(graine: number) {
  const suivant = mulberry32(graine);
  return {
    reel: suivant,
    entier: (max: number) => Math.floor(suivant() * max),
    parmi: <T>(liste: readonly T[]): T | undefined => liste[Math.floor(suivant() * liste.length)],
    pondere: <T extends string>(poids: Readonly<Record<T, number>>): T => {
      const entrees = Object.entries(poids) as [T, number][];
      let reste = suivant() * entrees.reduce((somme, [, p]) => somme + p, 0);
      for (const [rang, [valeur, p]] of entrees.entries()) {
        reste -= p;
        if (reste < 0 || rang === entrees.length - 1) return valeur;
      }
      throw new Error("aucun poids");
    },
  };
}

type Contenu = Record<string, unknown> & {
  readonly nom?: string;
  readonly noeuds?: Record<string, unknown>;
  readonly enfants?: Record<string, string[]>;
  readonly beneficeLots?: Record<string, string>;
  readonly ressources?: Record<string, unknown>;
  readonly ordreRessources?: string[];
  readonly entreprise?: Record<string, unknown> & { readonly adresse?: string };
};

/** The colleague's edits, written on the documents as the device's stores write them. */
const AJOUTS_COLLEGUE: Readonly<Record<string, (contenu: Contenu, marque: string) => unknown>> = {
  affaire: (c, m) => ({ ...c, nom: `${c.nom ?? ""} ${m}` }),
  metre: (c, m) => ({
    noeuds: {
      ...c.noeuds,
      [m]: { id: m, parent: "racine", type: "lot", code: "", designation: m },
    },
    enfants: { ...c.enfants, racine: [...(c.enfants?.racine ?? []), m], [m]: [] },
  }),
  prix: (c, m) => ({ ...c, beneficeLots: { ...c.beneficeLots, [m]: "12" } }),
  couts: (c, m) => [
    ...(Array.isArray(c) ? (c as unknown[]) : []),
    {
      id: m,
      date: "2026-03-01",
      libelle: m,
      reference: "",
      montant: "1000",
      categorie: "materiau",
      lotId: "racine",
    },
  ],
  ressources: (c, m) => ({
    ...c,
    ressources: {
      ...c.ressources,
      [m]: { id: m, code: "", designation: m, unite: "m3", nature: "materiau" },
    },
    ordreRessources: [...(c.ordreRessources ?? []), m],
  }),
  parametres: (c, m) => ({
    ...c,
    entreprise: { ...c.entreprise, adresse: `${c.entreprise?.adresse ?? ""} ${m}` },
  }),
  modeles: (c, m) => [
    ...(Array.isArray(c) ? (c as unknown[]) : []),
    { id: m, nom: m, creeLe: "2026-03-01T00:00:00.000Z", racines: [] },
  ],
};

const TYPES_PAR_AFFAIRE = ["affaire", "metre", "prix", "situations", "couts", "versions"];

const POIDS = {
  geste: 34,
  creer: 5,
  supprimer: 3,
  attendre: 14,
  interroger: 7,
  enregistrer: 4,
  collegue: 12,
  collegueCree: 2,
  collegueSupprime: 2,
  reseau: 7,
  session: 4,
  redemarrage: 6,
} as const;

type Action = keyof typeof POIDS;

class Echec extends Error {}

export async function jouerScenario(
  adresse: string,
  graine: number,
  nombrePas: number,
): Promise<Bilan> {
  const hasard = tirage(graine);
  const journal: string[] = [];
  const compte = await creerCompte(adresse, `campagne-${String(graine)}-${String(Date.now())}`);
  const collegue = new Collegue(adresse, await ouvrirSession(adresse, compte.email));
  const fabrique = new IDBFactory();
  let jeton: string | null = compte.jeton;
  let sessionOuverte = true;
  let numero = 0;
  /** Marks taken away on purpose by a deletion: nothing needs to hold them any more. */
  const retirees = new Set<string>();
  const creees = new Map<string, string>();
  let ecranAvant = new Map<string, Set<string>>();
  let serviceAvant = new Map<string, Set<string>>();

  const ouvrir = async () => {
    const ouvert = await ouvrirPoste({ adresse, fabrique, jeton: () => jeton });
    if (process.env.KORVANE_CAMPAGNE_TRACE) ouvert.reseau.trace = (ligne) => journal.push(ligne);
    return ouvert;
  };
  let poste: Poste = await ouvrir();

  const marque = (auteur: "e" | "c") => `⟦${auteur}${String(++numero)}⟧`;

  /** A device edit counts once its mark is on screen (a refused change leaves none). */
  const noterGeste = (m: string, description: string) => {
    const cle = [...poste.documents()].find(([, contenu]) => marquesDe(contenu).includes(m));
    if (cle) creees.set(m, cle[0]);
    journal.push(`${description} ${m}${cle ? "" : " (refusé)"}`);
  };

  const geste = () => {
    const affaires = poste.gestes.affaires();
    const affaire = hasard.parmi(affaires);
    const m = marque("e");
    // company-wide documents, then the chosen project's when there is one
    const choix = hasard.entier(affaire === undefined ? 3 : 7);
    const { gestes } = poste;
    const projet = affaire ?? "";
    switch (choix) {
      case 0:
        gestes.ajouterRessource(m);
        break;
      case 1:
        gestes.completerAdresse(m);
        break;
      case 2:
        gestes.ajouterModele(m);
        break;
      case 3:
        gestes.renommerAffaire(projet, m);
        break;
      case 4:
        gestes.ajouterLot(projet, m);
        break;
      case 5:
        gestes.ajouterBenefice(projet, m);
        break;
      default:
        gestes.ajouterCout(projet, m);
    }
    noterGeste(m, `le poste modifie (${String(choix)})`);
  };

  const supprimerSurLePoste = () => {
    const affaire = hasard.parmi(poste.gestes.affaires());
    if (affaire === undefined) return;
    for (const [cle, contenu] of poste.documents()) {
      if (separerCle(cle).cle === affaire) for (const m of marquesDe(contenu)) retirees.add(m);
    }
    poste.gestes.supprimerAffaire(affaire);
    journal.push(`le poste supprime l'affaire ${affaire}`);
  };

  const modifierParCollegue = async () => {
    const documents = [...(await collegue.documents())].filter(
      ([cle, d]) => d.contenu !== null && separerCle(cle).type in AJOUTS_COLLEGUE,
    );
    const choisi = hasard.parmi(documents);
    if (!choisi) return;
    const [cle] = choisi;
    const ajout = AJOUTS_COLLEGUE[separerCle(cle).type];
    if (!ajout) return;
    const m = marque("c");
    const avant = await collegue.modifier(cle, (contenu) =>
      contenu === null ? null : ajout(contenu as Contenu, m),
    );
    if (avant !== null) creees.set(m, cle);
    journal.push(`le collègue modifie ${cle} ${m}`);
  };

  const creerParCollegue = async () => {
    const id = crypto.randomUUID();
    const m = marque("c");
    const date = new Date().toISOString();
    await collegue.modifier(`affaire|${id}`, () => ({
      id,
      nom: `Affaire ${m}`,
      client: null,
      statut: "brouillon",
      pays: "CI",
      devise: "XOF",
      dateLimiteRemise: null,
      totalHt: null,
      modifieLe: date,
      historique: [{ statut: "brouillon", date }],
    }));
    await collegue.modifier("affaires-ordre|liste", (ordre) => [
      ...(Array.isArray(ordre) ? (ordre as unknown[]) : []),
      id,
    ]);
    creees.set(m, `affaire|${id}`);
    journal.push(`le collègue crée l'affaire ${id} ${m}`);
  };

  const supprimerParCollegue = async () => {
    const documents = await collegue.documents();
    const affaires = [...documents]
      .filter(([cle, d]) => separerCle(cle).type === "affaire" && d.contenu !== null)
      .map(([cle]) => separerCle(cle).cle);
    const affaire = hasard.parmi(affaires);
    if (affaire === undefined) return;
    for (const type of TYPES_PAR_AFFAIRE) {
      const cle = `${type}|${affaire}`;
      if ((documents.get(cle)?.contenu ?? null) === null) continue;
      const avant = await collegue.modifier(cle, () => null);
      for (const m of marquesDe(avant)) retirees.add(m);
    }
    await collegue.modifier("affaires-ordre|liste", (ordre) =>
      (Array.isArray(ordre) ? (ordre as unknown[]) : []).filter((id) => id !== affaire),
    );
    journal.push(`le collègue supprime l'affaire ${affaire}`);
  };

  const changerReseau = () => {
    const { reseau } = poste;
    if (reseau.coupe || reseau.reponsesPerdues) {
      reseau.coupe = false;
      reseau.reponsesPerdues = false;
      journal.push("le réseau revient");
    } else if (hasard.reel() < 0.5) {
      reseau.coupe = true;
      journal.push("le réseau est coupé");
    } else {
      reseau.reponsesPerdues = true;
      journal.push("les réponses se perdent");
    }
  };

  const changerSession = async () => {
    if (sessionOuverte && jeton !== null) {
      await fermerSession(adresse, jeton);
      sessionOuverte = false;
      journal.push("la session est fermée ailleurs");
      return;
    }
    jeton = await ouvrirSession(adresse, compte.email);
    sessionOuverte = true;
    journal.push("l'utilisateur se reconnecte");
    // the session check that follows a sign-in starts the engine for the company
    await poste.moteur.demarrer(compte.organisationId, false);
  };

  const redemarrer = async () => {
    const { reseau } = poste;
    reseau.retenir = true;
    geste();
    await vi.advanceTimersByTimeAsync(1000);
    await poste.stabiliser();
    const enVol = reseau.retenues;
    const parties: boolean[] = [];
    await poste.fermer(() => {
      const partie = hasard.reel() < 0.5;
      parties.push(partie);
      return partie;
    });
    const suivant = await ouvrir();
    suivant.reseau.coupe = reseau.coupe;
    suivant.reseau.reponsesPerdues = reseau.reponsesPerdues;
    poste = suivant;
    journal.push(
      `la page se ferme avec ${String(enVol)} écriture(s) en vol (${parties.map((p) => (p ? "partie" : "perdue")).join(", ")}) et redémarre`,
    );
    await poste.moteur.demarrer(compte.organisationId, false);
  };

  const jouer = async (action: Action) => {
    switch (action) {
      case "geste":
        geste();
        break;
      case "creer": {
        const m = marque("e");
        poste.gestes.creerAffaire(`Affaire ${m}`);
        noterGeste(m, "le poste crée une affaire");
        break;
      }
      case "supprimer":
        supprimerSurLePoste();
        break;
      case "attendre": {
        const duree = 100 + hasard.entier(2400);
        await vi.advanceTimersByTimeAsync(duree);
        journal.push(`${String(duree)} ms passent`);
        break;
      }
      case "interroger":
        if (hasard.reel() < 0.5) {
          await vi.advanceTimersByTimeAsync(20_000);
          journal.push("20 s passent");
        } else {
          poste.devenirVisible();
          journal.push("la fenêtre redevient visible");
        }
        break;
      case "enregistrer":
        await poste.moteur.enregistrerMaintenant();
        journal.push("enregistrement immédiat");
        break;
      case "collegue":
        await modifierParCollegue();
        break;
      case "collegueCree":
        await creerParCollegue();
        break;
      case "collegueSupprime":
        await supprimerParCollegue();
        break;
      case "reseau":
        changerReseau();
        break;
      case "session":
        await changerSession();
        break;
      case "redemarrage":
        await redemarrer();
        break;
    }
    await poste.stabiliser();
  };

  /** Every mark held somewhere, and none that leaves the screen or the service unbacked. */
  const verifier = async (): Promise<Map<string, DocumentService>> => {
    const service = await collegue.documents();
    const ecran = repertorier(poste.documents());
    const surService = repertorier([...service].map(([cle, d]) => [cle, d.contenu]));
    const sauvegardees = new Set(
      poste.sauvegardes().flatMap((sauvegarde) => marquesDe(sauvegarde.contenu)),
    );
    const tenues = new Set([...toutes(ecran), ...toutes(surService), ...sauvegardees]);
    for (const [m, cle] of creees) {
      if (!retirees.has(m) && !tenues.has(m)) throw new Echec(`${m} (${cle}) est perdue`);
    }
    const disparues = (avant: Map<string, Set<string>>, apres: Map<string, Set<string>>) =>
      [...avant].flatMap(([cle, marques]) =>
        [...marques]
          .filter((m) => !apres.get(cle)?.has(m) && !retirees.has(m) && !sauvegardees.has(m))
          .map((m) => `${m} (${cle})`),
      );
    const regressionEcran = disparues(ecranAvant, ecran);
    if (regressionEcran.length > 0) {
      throw new Echec(`l'écran revient en arrière sans sauvegarde : ${regressionEcran.join(", ")}`);
    }
    const regressionService = disparues(serviceAvant, surService);
    if (regressionService.length > 0) {
      throw new Echec(
        `le service revient en arrière sans sauvegarde : ${regressionService.join(", ")}`,
      );
    }
    ecranAvant = ecran;
    serviceAvant = surService;
    return service;
  };

  /** Network back, session open, held writes gone: the device must end as the service is. */
  const conclure = async () => {
    poste.reseau.coupe = false;
    poste.reseau.reponsesPerdues = false;
    poste.reseau.relacher();
    if (!sessionOuverte) {
      jeton = await ouvrirSession(adresse, compte.email);
      sessionOuverte = true;
    }
    await poste.moteur.demarrer(compte.organisationId, false);
    await poste.stabiliser();
    poste.devenirVisible();
    await poste.stabiliser();
    await poste.moteur.enregistrerMaintenant();
    await poste.stabiliser();
    journal.push("fin : réseau et session rétablis");
    const service = await verifier();
    const ecarts: string[] = [];
    const local = poste.documents();
    for (const [cle, contenu] of local) {
      if (empreinte(contenu) !== empreinte(service.get(cle)?.contenu)) ecarts.push(cle);
    }
    for (const [cle, d] of service) {
      if (d.contenu !== null && !local.has(cle)) ecarts.push(cle);
    }
    if (ecarts.length > 0) {
      throw new Echec(`le poste et le service diffèrent : ${ecarts.join(", ")}`);
    }
    const { etat } = poste.synchro();
    if (etat !== "enregistre") throw new Echec(`état final ${etat}`);
  };

  try {
    // a device that never synchronised may hold projects of its own
    for (let n = hasard.entier(3); n > 0; n--) await jouer("creer");
    await poste.moteur.demarrer(compte.organisationId, false);
    await poste.stabiliser();
    journal.push("démarrage");
    await verifier();
    for (let pas = 0; pas < nombrePas; pas++) {
      await jouer(hasard.pondere(POIDS));
      await verifier();
    }
    await conclure();
    return { graine, journal };
  } catch (erreur) {
    if (!(erreur instanceof Echec)) throw erreur;
    return { graine, journal, echec: erreur.message };
  } finally {
    await poste.fermer(() => false);
  }
}
