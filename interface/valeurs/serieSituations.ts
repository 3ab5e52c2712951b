// A project's claims series computed in the background thread. Its input (24 claims entering
// 5,000 items weigh megabytes) crosses by parts: the thread keeps, per project, the texts of the
// contract and of each claim it was last sent, and the page sends again only the claims that are
// no longer the same objects. The answer keeps the items' results of one claim only, the one the
// page shows: the others' totals are enough for the series' figures.
import type {
  DossierSituations,
  MarcheSituations,
  ResultatSituation,
  SerieSituations,
} from "./execution";
import type { ReponseNoyau } from "./liaison";

/** What crosses for one computation: null where the thread holds the same text already. */
export interface DemandeSerie {
  readonly marche: string | null;
  /** The claims record without its claims, as JSON. */
  readonly reste: string;
  readonly situations: readonly (readonly [id: string, texte: string | null])[];
}

interface Envoye {
  readonly marche: MarcheSituations;
  readonly situations: ReadonlyMap<string, object>;
}

/** The page's side: what each project's thread holds. */
export class EnvoisSerie {
  readonly #envoyes = new Map<string, Envoye>();

  demande(cle: string, marche: MarcheSituations, dossier: DossierSituations): DemandeSerie {
    const avant = this.#envoyes.get(cle);
    this.#envoyes.set(cle, {
      marche,
      situations: new Map(dossier.situations.map((situation) => [situation.id, situation])),
    });
    const { situations, ...reste } = dossier;
    return {
      marche: avant?.marche === marche ? null : JSON.stringify(marche),
      reste: JSON.stringify(reste),
      situations: situations.map((situation) => [
        situation.id,
        avant?.situations.get(situation.id) === situation ? null : JSON.stringify(situation),
      ]),
    };
  }

  /** The thread was lost: everything goes again. */
  oublier(): void {
    this.#envoyes.clear();
  }
}

/** Puts a field at the end of an object's JSON text. */
function avecChamp(objet: string, champ: string, valeur: string): string {
  const corps = objet.trim().slice(1, -1).trim();
  return `{${corps}${corps === "" ? "" : ","}${JSON.stringify(champ)}:${valeur}}`;
}

/** The thread's side: the texts last received per project. */
export class SeriesTenues {
  readonly #tenues = new Map<string, { marche: string; situations: Map<string, string> }>();

  /** The core's input `{...marche, dossier}` as JSON text. */
  entree(cle: string, demande: DemandeSerie): string {
    const avant = this.#tenues.get(cle);
    const marche = demande.marche ?? avant?.marche ?? "{}";
    const situations = new Map(
      demande.situations.map(([id, texte]) => [id, texte ?? avant?.situations.get(id) ?? "null"]),
    );
    this.#tenues.set(cle, { marche, situations });
    const dossier = avecChamp(
      demande.reste,
      "situations",
      `[${[...situations.values()].join(",")}]`,
    );
    return avecChamp(marche, "dossier", dossier);
  }
}

/** The series with the items' results of the claim of that rank only. */
export function serieDuRang(
  reponse: ReponseNoyau<SerieSituations>,
  rang: number,
): ReponseNoyau<SerieSituations> {
  if (!reponse.ok || reponse.resultat.situations === null) return reponse;
  const situations = reponse.resultat.situations.map((situation, autre): ResultatSituation =>
    autre === rang ? situation : { ...situation, postes: {} },
  );
  return { ok: true, resultat: { ...reponse.resultat, situations } };
}
