// The claims page and the printable claim with what the frame gives them: the project's figures
// and take-off, the company's identity and the member's right to write.
import type { Affaire } from "../../enregistrements/affaire";
import { ARBRE_VIDE } from "../../enregistrements/metre";
import { ImpressionSituation } from "../../execution/situations/ImpressionSituation";
import { PageSituations } from "../../execution/situations/PageSituations";
import { useParametres } from "../../pricing/parametres";
import { useEcriturePermise } from "../../projects/edition";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import { useMetre } from "../../takeoff/metre";

export function SectionSituations({ affaire }: { affaire: Affaire }) {
  const metre = useMetre((etat) => etat.metres[affaire.id] ?? ARBRE_VIDE);
  const entreprise = useParametres((etat) => etat.entreprise);
  return (
    <PageSituations
      affaire={affaire}
      figures={useCalculAffaire(affaire)}
      metre={metre}
      entreprise={entreprise}
      ecriture={useEcriturePermise()}
    />
  );
}

export function ImpressionSituationAffaire({
  affaire,
  numero,
}: {
  affaire: Affaire;
  numero: number;
}) {
  const metre = useMetre((etat) => etat.metres[affaire.id] ?? ARBRE_VIDE);
  const entreprise = useParametres((etat) => etat.entreprise);
  return (
    <ImpressionSituation
      affaire={affaire}
      figures={useCalculAffaire(affaire)}
      metre={metre}
      entreprise={entreprise}
      numero={numero}
    />
  );
}
