// The save benchmark's companies: each one its own register and take-off stores (in memory),
// bound to its documents as the application binds them, and its own synchronisation engine
// signed in to the real service. The runner (sauvegarde.mjs) loads this module under Node.
import { creerStoreAffaires } from "../../projects/affaires";
import { modifierNoeuds } from "../../takeoff/arbre";
import { lireArbreMetre, type ArbreMetre } from "../../enregistrements/metre";
import { empreinte } from "../../store/empreinte";
import { liaisonAffaires } from "../../projects/liaisonAffaires";
import { liaisonParAffaire, type Liaison } from "../../synchro/liaisons";
import { creerStoreMetre } from "../../takeoff/metre";
import { creerClientService } from "../../session/service";
import { Stockage } from "../../store/stockage";
import { useSynchro } from "../../synchro/etat";
import { creerMoteurSynchronisation, type MoteurComplet } from "../../synchro/synchro";
import { arbreReference } from "./arbreReference";

export interface Entreprise {
  readonly projets: number;
  /** Milliseconds from one take-off edit in the first project to the end of its save. */
  readonly mesurerSauvegarde: () => Promise<number>;
  readonly liaisons: readonly Liaison[];
  /** Stops the engine (its polling would keep the process alive). */
  readonly arreter: () => Promise<void>;
}

async function inscrire(adresse: string, projets: number): Promise<string> {
  const reponse = await fetch(`${adresse}/api/auth/inscription`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({
      nom: "Banc de sauvegarde",
      email: `banc.${String(projets)}.${String(Date.now())}@exemple.ci`,
      motDePasse: "mot-de-passe-du-banc",
      organisation: { nom: `Entreprise de ${String(projets)} affaires`, pays: "CI", devise: "XOF" },
    }),
  });
  if (!reponse.ok) throw new Error(`inscription refusée : ${String(reponse.status)}`);
  return ((await reponse.json()) as { jeton: string }).jeton;
}

/** Throws unless the last save went through; a save that met a closed connection is sent
 * again once, as the next poll would. */
async function verifierEnregistre(moteur: MoteurComplet, relancer: () => void): Promise<void> {
  if (useSynchro.getState().etat === "enregistre") return;
  relancer();
  await new Promise((suite) => setTimeout(suite, 10));
  await moteur.enregistrerMaintenant();
  const { etat } = useSynchro.getState();
  if (etat !== "enregistre") throw new Error(`sauvegarde non aboutie (${etat})`);
}

/** A company of that many projects of 5,000 take-off lines, saved once to the service. */
export async function preparerEntreprise(adresse: string, projets: number): Promise<Entreprise> {
  const stockage = new Stockage();
  let n = 0;
  const affaires = creerStoreAffaires({
    stockage,
    maintenant: () => new Date().toISOString(),
    nouvelId: () => `affaire-${String(n++)}`,
  });
  const metre = creerStoreMetre(stockage, affaires.getState());
  for (let p = 0; p < projets; p += 1) {
    const id = affaires.getState().creer({
      nom: `Affaire ${String(p)}`,
      client: null,
      pays: "CI",
      devise: "XOF",
      dateLimiteRemise: null,
    });
    metre.getState().initialiser(id, arbreReference(p));
  }
  const liaisons = [
    liaisonAffaires(affaires),
    liaisonParAffaire<ReturnType<typeof metre.getState>, ArbreMetre>("metre", metre, "metres", {
      lire: lireArbreMetre,
      remplacer: (valeurs) => {
        metre.getState().remplacer(valeurs);
      },
    }),
  ];
  // Building and fingerprinting 100 take-offs holds the thread for seconds: long enough for the
  // service to close an idle connection that the next request would still take. Done first,
  // then the thread lets the connections settle before the company signs in.
  for (const liaison of liaisons)
    for (const contenu of liaison.produire().values()) empreinte(contenu);
  await new Promise((suite) => setTimeout(suite, 100));
  const jeton = await inscrire(adresse, projets);
  let relancer: () => void = () => undefined;
  const moteur = creerMoteurSynchronisation({
    etat: useSynchro,
    client: creerClientService({
      base: `${adresse}/api`,
      jeton: { charger: () => Promise.resolve(), courant: () => jeton },
    }),
    stockage,
    liaisons,
    fermerOnglets: () => undefined,
    ecouterVisibilite: (rappel) => {
      relancer = rappel;
      return () => undefined;
    },
  });
  // a device that never synchronised uploads its projects to the new company
  await moteur.demarrer(`banc-${String(projets)}`, false);
  await moteur.enregistrerMaintenant();
  await verifierEnregistre(moteur, relancer);

  let valeur = 0;
  return {
    projets,
    liaisons,
    arreter: () => moteur.arreter({ vider: false }),
    mesurerSauvegarde: async () => {
      valeur += 1;
      const debut = performance.now();
      metre
        .getState()
        .appliquer("affaire-0", (avant) =>
          modifierNoeuds(avant, [
            { id: "0-l0-p0-g0", champs: { longueur: String(4 + valeur / 1000) } },
          ]),
        );
      await moteur.enregistrerMaintenant();
      const { etat } = useSynchro.getState();
      if (etat !== "enregistre") throw new Error(`sauvegarde non aboutie (${etat})`);
      return performance.now() - debut;
    },
  };
}

/** Milliseconds to fingerprint every document of the company from copies never seen before:
 * what each save would cost without the memory. */
export function empreintesSansMemoire(entreprise: Entreprise): number {
  const copies = entreprise.liaisons.flatMap((liaison) =>
    [...liaison.produire().values()].map((contenu) => structuredClone(contenu)),
  );
  const debut = performance.now();
  for (const copie of copies) empreinte(copie);
  return performance.now() - debut;
}
