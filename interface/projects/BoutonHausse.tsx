// The projects home's price increase simulation: the button, and the dialog fed with every
// project of the register in its order, read from the stores as they are when it opens.
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { DialogueHausse } from "../execution/simulation/DialogueHausse";
import { parametresDe, useParametres } from "../pricing/parametres";
import { usePrix } from "../pricing/prix";
import { useNoyau } from "../resources/noyauPage";
import { useRessources } from "../resources/ressources";
import { useMetre } from "../takeoff/metre";
import { useAffaires } from "./affaires";

const nouvelId = () => crypto.randomUUID();

export function BoutonHausse() {
  const { t } = useTranslation();
  const [ouvert, setOuvert] = useState(false);
  return (
    <>
      <button
        type="button"
        className="bouton"
        data-infobulle={t("hausse.titre")}
        data-infobulle-detail={t("hausse.aide")}
        onClick={() => {
          setOuvert(true);
        }}
      >
        {t("hausse.bouton")}
      </button>
      {ouvert && (
        <SimulationHausse
          fermer={() => {
            setOuvert(false);
          }}
        />
      )}
    </>
  );
}

function SimulationHausse({ fermer }: { fermer: () => void }) {
  const noyau = useNoyau();
  const affaires = useAffaires((etat) => etat.affaires);
  const ordre = useAffaires((etat) => etat.ordre);
  const metres = useMetre((etat) => etat.metres);
  const prix = usePrix((etat) => etat.projets);
  const ressources = useRessources((etat) => etat.etat);
  const etatParametres = useParametres((etat) => etat);
  const parametres = useMemo(() => parametresDe(etatParametres), [etatParametres]);
  const projets = useMemo(
    () =>
      ordre.flatMap((id) => {
        const affaire = affaires[id];
        return affaire ? [{ affaire, metre: metres[id] ?? null, prix: prix[id] ?? null }] : [];
      }),
    [ordre, affaires, metres, prix],
  );
  return (
    <DialogueHausse
      noyau={noyau}
      projets={projets}
      ressources={ressources}
      parametres={parametres}
      nouvelId={nouvelId}
      fermer={fermer}
    />
  );
}
