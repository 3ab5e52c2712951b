// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { connecter, dessiner } from "../commun/dessin.essai";
import type { Role } from "../session/session";
import { affaireEnregistree } from "./exemples";
import { CartesAffaires, TableauAffaires } from "./VuesAffaires";

afterEach(cleanup);

it.each<[string, Role, typeof TableauAffaires, string | null]>([
  [
    "table",
    "lecteur",
    TableauAffaires,
    "Lecture seule : votre rôle ne permet pas de modifier les affaires.",
  ],
  [
    "cards",
    "lecteur",
    CartesAffaires,
    "Lecture seule : votre rôle ne permet pas de modifier les affaires.",
  ],
  ["table", "chiffreur", TableauAffaires, null],
])(
  "the %s gives a %s the edit and delete actions its role allows",
  async (_vue, role, Vue, verrou) => {
    connecter(role);
    await dessiner(() => (
      <Vue
        affaires={[affaireEnregistree("Lycée", { client: "Mairie" })]}
        calculs={new Map()}
        modifier={() => undefined}
      />
    ));
    expect(screen.getByText("Mairie")).toBeTruthy();
    for (const action of ["Modifier", "Supprimer"]) {
      const bouton = screen.getByRole<HTMLButtonElement>("button", { name: `${action} : Lycée` });
      expect([bouton.disabled, bouton.getAttribute("data-infobulle-detail")]).toEqual([
        verrou !== null,
        verrou,
      ]);
    }
  },
);
