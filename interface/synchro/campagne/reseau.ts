// The network between one device and the service, as the fault campaign bends it: cut off
// before requests leave, answers lost after the service has acted, document writes held in
// flight, and a page that closes (its requests never come back). It knows when every request
// has been answered, so a step can wait for the engine to settle, and when every request a
// closing page let go has reached the service, so that a campaign replays the same way.

type Fetch = typeof fetch;

interface Retenue {
  readonly partir: () => void;
  readonly perdre: () => void;
}

export class Reseau {
  /** Requests fail before they reach the service. */
  coupe = false;
  /** Requests reach the service, then their answer is lost. */
  reponsesPerdues = false;
  /** Document writes wait before they leave, until `relacher` or `fermer`. */
  retenir = false;
  #fermee = false;
  /** Each request in flight, with the moment the service is done with it. */
  readonly #enVol = new Map<Promise<Response>, Promise<void>>();
  readonly #retenues: Retenue[] = [];

  trace: ((ligne: string) => void) | undefined;

  constructor(private readonly envoyer: Fetch = fetch) {}

  readonly fetch: Fetch = (entree, init) => {
    // a closed page never sees an answer again
    if (this.#fermee) return new Promise<Response>(() => undefined);
    let signalerTraite: () => void = () => undefined;
    const traite = new Promise<void>((resoudre) => {
      signalerTraite = resoudre;
    });
    const appel = this.#appeler(entree, init).finally(signalerTraite);
    this.#enVol.set(appel, traite);
    void traite.then(() => this.#enVol.delete(appel));
    return appel.then((reponse) =>
      // after the close, the answer is dropped
      this.#fermee ? new Promise<Response>(() => undefined) : reponse,
    );
  };

  async #appeler(entree: RequestInfo | URL, init?: RequestInit): Promise<Response> {
    if (this.retenir && init?.method === "PUT") {
      const part = await new Promise<boolean>((resoudre) => {
        this.#retenues.push({
          partir: () => {
            resoudre(true);
          },
          perdre: () => {
            resoudre(false);
          },
        });
      });
      if (!part) throw new TypeError("requête jamais partie");
    }
    if (this.coupe) throw new TypeError("réseau coupé");
    const reponse = await this.envoyer(entree, init);
    if (this.trace) {
      const chemin = (entree instanceof Request ? entree.url : entree.toString()).replace(
        /.*\/api/,
        "",
      );
      const corps = typeof init?.body === "string" ? init.body.slice(0, 200) : "";
      const perdue = this.reponsesPerdues ? " (réponse perdue)" : "";
      this.trace(
        `    ${init?.method ?? "GET"} ${chemin} ${corps} → ${String(reponse.status)}${perdue}`,
      );
    }
    // read whole here, so that the service is done with the request when it settles
    const corps = await reponse.arrayBuffer();
    if (this.reponsesPerdues) throw new TypeError("réponse perdue");
    return new Response(reponse.status === 204 ? null : corps, {
      status: reponse.status,
      headers: reponse.headers,
    });
  }

  /** True while a request that was let through waits for the service. */
  get occupe(): boolean {
    return this.#enVol.size > this.#retenues.length;
  }

  get retenues(): number {
    return this.#retenues.length;
  }

  /** Lets every held write leave. */
  relacher(): void {
    this.retenir = false;
    for (const retenue of this.#retenues.splice(0)) retenue.partir();
  }

  /** The page closes: each held write leaves or not as `partie` draws; resolves once the
   * service is done with every request that left. */
  async fermer(partie: () => boolean): Promise<void> {
    this.#fermee = true;
    for (const retenue of this.#retenues.splice(0)) {
      if (partie()) retenue.partir();
      else retenue.perdre();
    }
    await Promise.all(this.#enVol.values());
  }

  /** Resolves once no request is waiting for the service, held writes apart. */
  async calme(): Promise<void> {
    while (this.occupe) {
      await Promise.race(this.#enVol.values());
      await new Promise((suite) => setImmediate(suite));
    }
  }
}
