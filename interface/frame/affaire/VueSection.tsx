// A project section: opens the project's tab, records itself as the tab's section and shows
// what the section holds.
import { useEffect } from "react";
import type { Affaire } from "../../enregistrements/affaire";
import { DialogueImportMetre } from "../../imports/DialogueImport";
import { Apercu } from "../../projects/Apercu";
import { useEditionPermise } from "../../projects/edition";
import { PageMetre } from "../../takeoff/PageMetre";
import { VueRessourcesProjet } from "../../pricing/ressourcesProjet/VueRessourcesProjet";
import { PageDqe } from "../../pricing/dqe/PageDqe";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import type { Section } from "../../projects/listeOnglets";
import { useOnglets } from "../../projects/onglets";
import { SectionBudget } from "./SectionBudget";
import { SectionOffre } from "./SectionOffre";
import { SectionPrix } from "./SectionPrix";
import { SectionSituations } from "./SectionSituations";
import "./affaire.css";

function SectionDqe({ affaire, modifiable }: { affaire: Affaire; modifiable: boolean }) {
  return <PageDqe affaire={affaire} figures={useCalculAffaire(affaire)} modifiable={modifiable} />;
}

function SectionBibliotheque({ affaire, modifiable }: { affaire: Affaire; modifiable: boolean }) {
  const figures = useCalculAffaire(affaire);
  return (
    <VueRessourcesProjet
      affaireId={affaire.id}
      modifiable={modifiable}
      devise={affaire.devise}
      prixAnciens={figures?.parcours.prixAnciens ?? 0}
    />
  );
}

interface ProprietesVueSection {
  readonly affaire: Affaire;
  readonly section: Section;
  /** The item a link asks the section to select. */
  readonly poste?: string;
}

export function VueSection({ affaire, section, poste }: ProprietesVueSection) {
  const { id, nom } = affaire;
  const modifiable = useEditionPermise(id);
  useEffect(() => {
    const { ouvrir, memoriserSection } = useOnglets.getState();
    ouvrir(id, nom);
    memoriserSection(id, section);
  }, [id, nom, section]);

  if (section === "metre")
    return (
      <PageMetre
        affaireId={id}
        modifiable={modifiable}
        poste={poste}
        dialogueImport={DialogueImportMetre}
      />
    );
  if (section === "bibliotheque")
    return <SectionBibliotheque affaire={affaire} modifiable={modifiable} />;
  if (section === "dqe") return <SectionDqe affaire={affaire} modifiable={modifiable} />;
  if (section === "apercu") return <Apercu affaire={affaire} />;
  if (section === "offre") return <SectionOffre affaire={affaire} />;
  if (section === "budget") return <SectionBudget affaire={affaire} />;
  if (section === "situations") return <SectionSituations affaire={affaire} />;
  return <SectionPrix affaire={affaire} modifiable={modifiable} poste={poste} />;
}
