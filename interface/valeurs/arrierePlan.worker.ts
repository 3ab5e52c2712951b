// The background thread's side: the same core module as the page, loaded once, and the
// fingerprint digest. Requests are answered in the order they come.
import { empreinteDuTexte } from "../store/empreinte";
import { chargerLiaisonPage } from "./chargement.page";
import type { NomFonction } from "./fonctions";

export type Requete =
  | { numero: number; genre: "appel"; fonction: NomFonction; texte: string }
  | { numero: number; genre: "empreinte"; texte: string };

export type Reponse = { numero: number; texte: string } | { numero: number; erreur: string };

const portee = self as unknown as {
  onmessage: ((evenement: MessageEvent<Requete>) => void) | null;
  postMessage: (reponse: Reponse) => void;
};

portee.onmessage = ({ data }) => {
  const repondre = async (): Promise<string> => {
    if (data.genre === "empreinte") return empreinteDuTexte(data.texte);
    const noyau = await chargerLiaisonPage();
    return noyau.appelerTexte(data.fonction, data.texte);
  };
  void repondre().then(
    (texte) => {
      portee.postMessage({ numero: data.numero, texte });
    },
    (erreur: unknown) => {
      portee.postMessage({ numero: data.numero, erreur: String(erreur) });
    },
  );
};
