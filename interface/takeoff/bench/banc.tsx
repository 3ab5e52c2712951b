// The take-off grid benchmark's page: the real page over the real stores, storage and core, with
// a generated take-off of 50,000 lines. The runner (metre.mjs) drives it with the keyboard and
// reads its timings through `window.bancMetre`.
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../frame/frame.css";
import { creerTraduction } from "../../frame/i18n/traduction";
import { useAffaires } from "../../projects/affaires";
import { demarrerStores } from "../../store/demarrage";
import { useMetre } from "../../store/metre";
import { chargerNoyauPage } from "../../valeurs/chargement.page";
import { ContexteCalculs } from "../calculs";
import { metreGenere } from "../exemples";
import { calculsDepuisNoyau } from "../noyauMetre";
import { PageMetre } from "../PageMetre";

const POSTE = "l1p1";

function apresPeinture(): Promise<number> {
  // A message posted from an animation frame is handled once that frame is painted.
  return new Promise((resoudre) => {
    requestAnimationFrame(() => {
      const canal = new MessageChannel();
      canal.port1.onmessage = () => {
        resoudre(performance.now());
      };
      canal.port2.postMessage(null);
    });
  });
}

let cycle: Promise<number> | undefined;

const banc = {
  /** Median interval between animation frames, in milliseconds. */
  mesurerImage: async (images: number): Promise<number> => {
    const instants: number[] = [];
    await new Promise<void>((fini) => {
      const suivante = (instant: number) => {
        instants.push(instant);
        if (instants.length > images) fini();
        else requestAnimationFrame(suivante);
      };
      requestAnimationFrame(suivante);
    });
    const ecarts = instants.slice(1).map((instant, i) => instant - (instants[i] ?? instant));
    return ecarts.sort((a, b) => a - b)[Math.floor(ecarts.length / 2)] ?? 0;
  },
  /** Starts timing at the next Enter and stops once the item's new total is painted. */
  armer: () => {
    const total = document.getElementById(`metre-${POSTE}-quantite`);
    if (!total) throw new Error("total du poste introuvable");
    const avant = total.textContent;
    cycle = new Promise((resoudre) => {
      let debut = 0;
      // The value is typed first: only the Enter that commits it starts the clock.
      const touche = (evenement: KeyboardEvent) => {
        if (evenement.key !== "Enter") return;
        debut = performance.now();
        window.removeEventListener("keydown", touche, { capture: true });
      };
      window.addEventListener("keydown", touche, { capture: true });
      const observateur = new MutationObserver(() => {
        if (total.textContent === avant) return;
        observateur.disconnect();
        void apresPeinture().then((fin) => {
          resoudre(fin - debut);
        });
      });
      observateur.observe(total, { subtree: true, childList: true, characterData: true });
    });
  },
  resultat: (): Promise<number> => cycle ?? Promise.reject(new Error("cycle non armé")),
};

declare global {
  interface Window {
    bancMetre?: typeof banc;
  }
}

const [traduction, fonctions] = await Promise.all([
  creerTraduction("fr"),
  chargerNoyauPage(),
  demarrerStores(),
]);
const affaire = useAffaires.getState().creer({
  nom: "Cité administrative",
  client: null,
  pays: "CI",
  devise: "XOF",
  dateLimiteRemise: null,
});
useMetre.getState().initialiser(affaire, metreGenere(50, 20, 50));

const element = document.getElementById("racine");
if (element) {
  createRoot(element).render(
    <I18nextProvider i18n={traduction}>
      <ContexteCalculs.Provider value={calculsDepuisNoyau(fonctions)}>
        <PageMetre affaireId={affaire} />
      </ContexteCalculs.Provider>
    </I18nextProvider>,
  );
}
window.bancMetre = banc;
