import type { FonctionsNoyau } from "../valeurs/fonctions";

export function Application({ noyau }: { noyau: FonctionsNoyau }) {
  const colonne = noyau.lettreColonne(702);
  return (
    <main className="accueil">
      <h1>KORVANE</h1>
      <p>
        Colonne 703 :{" "}
        <output data-testid="valeur-noyau">
          {colonne.ok ? colonne.resultat : colonne.erreur.message}
        </output>
      </p>
    </main>
  );
}
