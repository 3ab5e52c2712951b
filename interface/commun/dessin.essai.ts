// Draws a view for a test as the application does: French texts, a router in memory at the
// given address, and a signed-in member of the given role.
import { act, render } from "@testing-library/react";
import {
  createMemoryHistory,
  createRootRoute,
  createRoute,
  createRouter,
  RouterProvider,
} from "@tanstack/react-router";
import { createElement, type ReactNode } from "react";
import { useSession, type Role } from "../session/session";
import { creerTraduction } from "./i18n/traduction";

const CHEMINS = ["/affaires", "/affaires/$affaireId/$section", "/parametres/$rubrique"];

export async function dessiner(vue: () => ReactNode, adresse = "/affaires") {
  await creerTraduction("fr");
  // the router resets the scroll after each navigation, and the test document has no modal
  // dialogs: an opened dialog is only marked open
  window.scrollTo = () => undefined;
  HTMLDialogElement.prototype.showModal = function (this: HTMLDialogElement) {
    this.open = true;
  };
  HTMLDialogElement.prototype.close = function (this: HTMLDialogElement) {
    this.open = false;
  };
  const racine = createRootRoute({ component: vue });
  const routeur = createRouter({
    routeTree: racine.addChildren(
      CHEMINS.map((path) => createRoute({ getParentRoute: () => racine, path })),
    ),
    history: createMemoryHistory({ initialEntries: [adresse] }),
  });
  await act(() => routeur.load());
  const rendu = render(createElement(RouterProvider, { router: routeur }));
  return { ...rendu, routeur };
}

export function connecter(role: Role, organisationId = "org-1"): void {
  const organisation = { organisationId, nom: organisationId, role };
  useSession.setState({
    etat: "connecte",
    moi: {
      utilisateur: { id: "u1", nom: "Awa", email: "awa@exemple.ci" },
      organisation,
      organisations: [organisation],
    },
  });
}
