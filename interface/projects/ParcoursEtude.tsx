// The study progress path under a draft project's name: four steps from the core's figures,
// then what still needs a look.
import { Link } from "@tanstack/react-router";
import { memo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { Section } from "./listeOnglets";
import type { FiguresProjet } from "../valeurs/chiffrage";
import type { Affaire } from "../enregistrements/affaire";
import { useCalculAffaire } from "./useCalculsAffaires";

function Etape(props: { affaire: Affaire; section: Section; faite: boolean; children: ReactNode }) {
  return (
    <Link
      to="/affaires/$affaireId/$section"
      params={{ affaireId: props.affaire.id, section: props.section }}
      className={props.faite ? "etape-parcours etape-parcours-faite" : "etape-parcours"}
    >
      <span aria-hidden="true">{props.faite ? "✓" : "○"}</span>
      {props.children}
    </Link>
  );
}

export function ParcoursEtude({ affaire }: { affaire: Affaire }) {
  const calcul = useCalculAffaire(affaire);
  if (affaire.statut !== "brouillon" || !calcul) return null;
  return <Chemin affaire={affaire} calcul={calcul} />;
}

// Every edit of the take-off redraws the header; the path redraws only when new figures arrive.
const Chemin = memo(function Chemin({
  affaire,
  calcul,
}: {
  affaire: Affaire;
  calcul: FiguresProjet;
}) {
  const { t } = useTranslation();
  const { parcours } = calcul;
  const etape = (section: Section, faite: boolean, texte: string) => (
    <Etape affaire={affaire} section={section} faite={faite}>
      {texte}
    </Etape>
  );
  if (parcours.postes === 0) {
    return (
      <nav className="parcours-etude" aria-label={t("affaire.parcours.titre")}>
        {etape("metre", false, t("affaire.parcours.aucunPoste"))}
      </nav>
    );
  }
  const total = parcours.postes;
  const aVerifier = calcul.verifications.ordrePostes.length;
  return (
    <nav className="parcours-etude" aria-label={t("affaire.parcours.titre")}>
      {etape(
        "metre",
        parcours.etapes.metre,
        t("affaire.parcours.metre", { fait: parcours.mesures, total }),
      )}
      {etape(
        "prix",
        parcours.etapes.chiffrage,
        t("affaire.parcours.chiffrage", { fait: parcours.chiffres, total }),
      )}
      {etape(
        "prix",
        parcours.etapes.coefficients,
        parcours.kImpossibles > 0
          ? t("affaire.parcours.coefficientsKo", { count: parcours.kImpossibles })
          : t("affaire.parcours.coefficients"),
      )}
      {etape(
        "offre",
        parcours.etapes.offre,
        t(parcours.etapes.offre ? "affaire.parcours.offre" : "affaire.parcours.offreKo"),
      )}
      {parcours.installationVide && (
        <span className="alerte-parcours" data-infobulle={t("cycle.installationVide")}>
          {t("affaire.parcours.installationVide")}
        </span>
      )}
      {aVerifier > 0 &&
        etape("apercu", false, t("affaire.parcours.diagnostics", { count: aVerifier }))}
      {parcours.prixAnciens > 0 &&
        etape(
          "bibliotheque",
          false,
          t("affaire.parcours.prixAnciens", { count: parcours.prixAnciens }),
        )}
    </nav>
  );
});
