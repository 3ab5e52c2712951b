// The execution budget with what the frame gives it: the project's records, the core, and
// whether the member may record costs.
import type { Affaire } from "../../enregistrements/affaire";
import { PageBudget } from "../../execution/budget/PageBudget";
import { useEcriturePermise } from "../../projects/edition";
import { useEntreesProjet } from "../../projects/useCalculsAffaires";
import { useNoyau } from "../../resources/noyauPage";

const nouvelId = () => crypto.randomUUID();

export function SectionBudget({ affaire }: { affaire: Affaire }) {
  return (
    <PageBudget
      entrees={useEntreesProjet(affaire)}
      noyau={useNoyau()}
      modifiable={useEcriturePermise()}
      aujourdhui={new Date().toISOString().slice(0, 10)}
      nouvelId={nouvelId}
    />
  );
}
