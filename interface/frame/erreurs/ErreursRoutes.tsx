// The error screens as the router draws them: full window at the root, in the main area for a
// view.
import { useNavigate, useRouter, type ErrorComponentProps } from "@tanstack/react-router";
import { ACCUEIL } from "../compte/retour";
import { EcranErreur } from "../../commun/erreurs/EcranErreur";

export function ErreurPleinEcran({ error, reset }: ErrorComponentProps) {
  const router = useRouter();
  return (
    <EcranErreur
      erreur={error}
      pleinEcran
      reessayer={() => {
        reset();
        void router.invalidate();
      }}
    />
  );
}

export function ErreurDansLaFenetre({ error, reset }: ErrorComponentProps) {
  const router = useRouter();
  const navigate = useNavigate();
  return (
    <EcranErreur
      erreur={error}
      pleinEcran={false}
      reessayer={() => {
        reset();
        void router.invalidate();
      }}
      allerAccueil={() => {
        reset();
        void navigate({ to: ACCUEIL });
      }}
    />
  );
}
