// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { dessiner } from "../../commun/dessin.essai";
import { useAffaires } from "../../projects/affaires";
import { valeursAffaire } from "../../projects/exemples";
import { useOnglets } from "../../projects/onglets";
import { BarreOnglets } from "./BarreOnglets";

afterEach(cleanup);

function ouvrir(nom: string): string {
  const id = useAffaires.getState().creer(valeursAffaire(nom));
  useOnglets.getState().ouvrir(id, nom);
  return id;
}

it.each([
  ["a neighbour that exists", false, (dakar: string) => `/affaires/${dakar}/metre`],
  ["the projects home when none exists", true, () => "/affaires"],
])(
  "closing the open tab beside a deleted project's hidden tab lands on %s",
  async (_cas, sansDakar, attendue) => {
    useOnglets.getState().vider();
    const abidjan = ouvrir("Abidjan");
    const supprimee = ouvrir("Supprimée");
    const dakar = ouvrir("Dakar");
    useOnglets.getState().memoriserSection(dakar, "metre");
    // deleted elsewhere: the tabs stay, hidden, until the data is in step
    useAffaires.getState().supprimer(supprimee);
    if (sansDakar) useAffaires.getState().supprimer(dakar);
    const { routeur } = await dessiner(() => <BarreOnglets />, `/affaires/${abidjan}/apercu`);

    const onglet = screen.getByRole("tab", { name: "Abidjan" }).parentElement as HTMLElement;
    fireEvent.click(within(onglet).getByRole("button", { name: "Fermer" }));
    await act(() => Promise.resolve());

    expect(routeur.state.location.pathname).toBe(attendue(dakar));
  },
);
