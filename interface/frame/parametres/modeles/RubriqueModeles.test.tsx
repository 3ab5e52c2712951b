// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { connecter, dessiner } from "../../../commun/dessin.essai";
import { ARBRE_VIDE } from "../../../enregistrements/metre";
import { modeleDepuisMetre } from "../../../projects/modelesEntreprise";
import { useModeles } from "../../../projects/modeles";
import type { Role } from "../../../session/session";
import { RubriqueParametres } from "../CadreParametres";
import { RubriqueModeles } from "./RubriqueModeles";

afterEach(cleanup);

it.each<[Role, boolean]>([
  ["lecteur", true],
  ["chiffreur", false],
])(
  "the templates area, for a %s, shows every template and locks them as its role says",
  async (role, verrouille) => {
    connecter(role);
    useModeles.setState({
      modeles: [
        modeleDepuisMetre(ARBRE_VIDE, {
          id: "m",
          nom: "Villa R+1",
          creeLe: "2026-12-01T00:00:00.000Z",
          avecPostes: true,
        }),
      ],
    });
    await dessiner(() => (
      <RubriqueParametres rubrique="modeles">
        <RubriqueModeles />
      </RubriqueParametres>
    ));
    expect(screen.getByText("Villa R+1")).toBeTruthy();
    expect(
      screen.queryByText("Lecture seule : votre rôle ne permet pas de modifier ces réglages.") !==
        null,
    ).toBe(verrouille);
    const controles = [
      ...document.querySelectorAll(".rubrique-modeles :is(button, input, select)"),
    ];
    expect(controles.length).toBeGreaterThan(3);
    expect(controles.map((controle) => controle.matches(":disabled"))).toEqual(
      controles.map((controle) => verrouille || controle.matches("[type=submit]")),
    );
  },
);
