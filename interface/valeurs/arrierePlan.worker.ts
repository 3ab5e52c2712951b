// The background thread's side: the same core module as the page, loaded once, the projects'
// sessions kept in it between edits, and the fingerprint digest. Requests are answered in the
// order they come. A session's answers are read here: the page receives objects, and after an
// edit only what changed.
import { empreinteDuTexte } from "../store/empreinte";
import { chargerLiaisonPage } from "./chargement.page";
import type { CalculProjet } from "./chiffrage";
import { figuresDe } from "./figures";
import type { SerieSituations } from "./execution";
import type { Noyau, ReponseNoyau } from "./liaison";
import { SeriesTenues, serieDuRang, type DemandeSerie } from "./serieSituations";

export type Requete =
  | { numero: number; genre: "empreinte"; morceaux: readonly string[] }
  /** A reader of file bytes; the answer comes back read. */
  | { numero: number; genre: "octets"; fonction: string; octets: ArrayBuffer }
  /** Opens the project's session (closing the one it had) and answers its whole figures. */
  | { numero: number; genre: "ouvrir"; cle: string; texte: string }
  /** Applies a merge patch to the project's open session. */
  | { numero: number; genre: "changer"; cle: string; texte: string }
  | { numero: number; genre: "fermer"; cle: string }
  /** The project's claims series, the items' results of the claim of rank `rang` only. */
  | { numero: number; genre: "serie"; cle: string; demande: DemandeSerie; rang: number };

export type Reponse =
  | { numero: number; texte: string }
  | { numero: number; valeur: unknown }
  | { numero: number; erreur: string };

const portee = self as unknown as {
  onmessage: ((evenement: MessageEvent<Requete>) => void) | null;
  postMessage: (reponse: Reponse) => void;
};

const sessions = new Map<string, number>();
const series = new SeriesTenues();
const SESSION_INCONNUE = { ok: false, erreur: { code: "session_inconnue", message: "" } };

/** The door's answer read, the bill of quantities' document left out of the figures. */
function lireFigures(texte: string): unknown {
  const reponse = JSON.parse(texte) as ReponseNoyau<CalculProjet>;
  return reponse.ok ? { ok: true, resultat: figuresDe(reponse.resultat) } : reponse;
}

function fermer(noyau: Noyau, cle: string): void {
  const session = sessions.get(cle);
  if (session !== undefined) noyau.fermerSession(session);
  sessions.delete(cle);
}

function ouvrir(noyau: Noyau, cle: string, texte: string): unknown {
  fermer(noyau, cle);
  const ouverture = JSON.parse(noyau.ouvrirSession(texte)) as {
    ok: boolean;
    resultat?: { session: number };
  };
  if (!ouverture.resultat) return ouverture;
  sessions.set(cle, ouverture.resultat.session);
  return lireFigures(noyau.figuresSession(ouverture.resultat.session));
}

function changer(noyau: Noyau, cle: string, patch: string): unknown {
  const session = sessions.get(cle);
  return session === undefined
    ? SESSION_INCONNUE
    : JSON.parse(noyau.appliquerSession(session, patch));
}

async function repondre(requete: Requete): Promise<Reponse> {
  const { numero } = requete;
  if (requete.genre === "empreinte") {
    return { numero, texte: empreinteDuTexte(requete.morceaux.join("")) };
  }
  const noyau = await chargerLiaisonPage();
  switch (requete.genre) {
    case "octets":
      return {
        numero,
        valeur: noyau.appelerOctets(requete.fonction, new Uint8Array(requete.octets)),
      };
    case "ouvrir":
      return { numero, valeur: ouvrir(noyau, requete.cle, requete.texte) };
    case "changer":
      return { numero, valeur: changer(noyau, requete.cle, requete.texte) };
    case "fermer":
      fermer(noyau, requete.cle);
      return { numero, valeur: null };
    case "serie": {
      const texte = noyau.appelerTexte(
        "serieSituations",
        series.entree(requete.cle, requete.demande),
      );
      const reponse = JSON.parse(texte) as ReponseNoyau<SerieSituations>;
      return { numero, valeur: serieDuRang(reponse, requete.rang) };
    }
  }
}

portee.onmessage = ({ data }) => {
  void repondre(data).then(
    (reponse) => {
      portee.postMessage(reponse);
    },
    (erreur: unknown) => {
      portee.postMessage({ numero: data.numero, erreur: String(erreur) });
    },
  );
};
