import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { chargerNoyauPage } from "../valeurs/chargement.page";
import { Application } from "./Application";
import "@fontsource-variable/inter";
import "./frame.css";

const noyau = await chargerNoyauPage();
const racine = document.getElementById("racine");
if (racine) {
  createRoot(racine).render(
    <StrictMode>
      <Application noyau={noyau} />
    </StrictMode>,
  );
}
