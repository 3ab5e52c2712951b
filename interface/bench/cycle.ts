// The timings the benchmark pages give their runners (takeoff/bench/metre.mjs,
// resources/bench/ressources.mjs): one keystroke-to-repaint cycle on an element, the frame
// interval of the page, and the page's long tasks.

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

/** From the Enter's handler to the painted frame, and from the key's own time stamp, which
 * also counts how long the key waited for the page to be free. */
export interface Cycle {
  readonly cycle: number;
  readonly depuisTouche: number;
}

/** Tasks of the page's thread longer than 50 ms, as the browser reports them. */
export interface TachesLongues {
  readonly nombre: number;
  readonly plusLongue: number;
}

/** The timings the runner reads, for the element whose text an edit changes. */
export function creerBanc(idCible: string) {
  let cycle: Promise<Cycle> | undefined;
  let taches: PerformanceObserver | undefined;
  const durees: number[] = [];
  return {
    /** Starts counting the page's long tasks. */
    observerTaches: () => {
      durees.length = 0;
      taches = new PerformanceObserver((liste) => {
        for (const tache of liste.getEntries()) durees.push(tache.duration);
      });
      taches.observe({ type: "longtask" });
    },
    /** Stops counting and gives what was counted since `observerTaches`. */
    tachesLongues: (): TachesLongues => {
      taches?.disconnect();
      return { nombre: durees.length, plusLongue: Math.max(0, ...durees) };
    },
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
    /** Starts timing at the next Enter and stops once the element's new text is painted. */
    armer: () => {
      const total = document.getElementById(idCible);
      if (!total) throw new Error(`${idCible} introuvable`);
      const avant = total.textContent;
      cycle = new Promise((resoudre) => {
        let debut = 0;
        let touchee = 0;
        // The value is typed first: only the Enter that commits it starts the clock.
        const touche = (evenement: KeyboardEvent) => {
          if (evenement.key !== "Enter") return;
          debut = performance.now();
          touchee = evenement.timeStamp;
          window.removeEventListener("keydown", touche, { capture: true });
        };
        window.addEventListener("keydown", touche, { capture: true });
        // Until the Enter, the element may hold the open editor: only the committed text counts.
        const observateur = new MutationObserver(() => {
          if (debut === 0 || total.textContent === avant) return;
          observateur.disconnect();
          void apresPeinture().then((fin) => {
            resoudre({ cycle: fin - debut, depuisTouche: fin - touchee });
          });
        });
        observateur.observe(total, { subtree: true, childList: true, characterData: true });
      });
    },
    resultat: (): Promise<Cycle> => cycle ?? Promise.reject(new Error("cycle non armé")),
  };
}

export type Banc = ReturnType<typeof creerBanc>;

declare global {
  interface Window {
    bancMetre?: Banc;
    bancRessources?: Banc & { reviser: () => number };
    bancPrix?: { poste: string; pu: Banc; total: Banc; armer: () => boolean };
    bancSituations?: { poste: string; montant: Banc; net: Banc; armer: () => boolean };
    bancImpression?: { calcul: () => number; mise: () => number };
  }
}
