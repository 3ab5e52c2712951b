// The pricing section: the pricing page with the project resources tab, the selected item's
// detail (with suggestions for an item without assembly) and the automatic linking dialog.
import { useState } from "react";
import type { Affaire } from "../../enregistrements/affaire";
import { PagePrix } from "../../pricing/PagePrix";
import { PanneauDetailPrix } from "../../pricing/detail/PanneauDetailPrix";
import { DialogueLiaison } from "../../pricing/liaison/DialogueLiaison";
import { VueRessourcesProjet } from "../../pricing/ressourcesProjet/VueRessourcesProjet";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";

interface ProprietesSectionPrix {
  readonly affaire: Affaire;
  readonly modifiable: boolean;
  /** The item a link asks the page to select. */
  readonly poste: string | undefined;
}

export function SectionPrix({ affaire, modifiable, poste }: ProprietesSectionPrix) {
  const { id } = affaire;
  const figures = useCalculAffaire(affaire);
  const [liaison, setLiaison] = useState(false);
  return (
    <>
      <PagePrix
        affaireId={id}
        modifiable={modifiable}
        figures={figures}
        {...(poste === undefined ? {} : { poste })}
        ressources={
          <VueRessourcesProjet
            affaireId={id}
            modifiable={modifiable}
            devise={affaire.devise}
            prixAnciens={figures?.parcours.prixAnciens ?? 0}
          />
        }
        ressourcesSansPrix={figures?.parcours.sansPrix ?? 0}
        detail={(posteId) => (
          <PanneauDetailPrix
            affaireId={id}
            posteId={posteId}
            modifiable={modifiable}
            figures={figures}
          />
        )}
        lierAutomatiquement={() => {
          setLiaison(true);
        }}
      />
      {liaison && (
        <DialogueLiaison
          affaireId={id}
          modifiable={modifiable}
          fermer={() => {
            setLiaison(false);
          }}
        />
      )}
    </>
  );
}
