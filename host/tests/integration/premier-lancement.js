// First start: the page's origin and policy, the files' types, and the six commands.
verifier("origine", location.origin, "korvane://app");
verifier("contexte sécurisé", window.isSecureContext, true);
verifier("identifiant aléatoire", typeof crypto.randomUUID(), "string");
const racine = document.body.firstElementChild; // where the interface mounts
for (let essai = 0; essai < 50 && !racine?.childElementCount; essai += 1) {
  await new Promise((resoudre) => setTimeout(resoudre, 100));
}
verifier("interface affichée", (racine?.childElementCount ?? 0) > 0, true);

const entete = async (chemin) => {
  const reponse = await fetch(chemin);
  return {
    type: reponse.headers.get("content-type"),
    politique: reponse.headers.get("content-security-policy") !== null,
  };
};
verifier("page sur une route", await entete("/affaires/1/metre"), { type: "text/html", politique: true });
const feuille = document.querySelector("link[rel=stylesheet]")?.href;
const script = document.querySelector("script[type=module]")?.src;
// The core's module is named, with its hash, inside the main script.
const moduleWasm = (await (await fetch(script)).text()).match(/\/assets\/[\w.-]+\.wasm/)?.[0];
verifier("feuille de style", await entete(feuille), { type: "text/css", politique: false });
verifier("script", await entete(script), { type: "text/javascript", politique: false });
verifier("module WebAssembly", await entete(moduleWasm), { type: "application/wasm", politique: false });

const refus = new Promise((resoudre) => {
  document.addEventListener("securitypolicyviolation", (e) => resoudre(e.effectiveDirective), {
    once: true,
  });
  setTimeout(() => resoudre("aucun refus"), 3000);
});
fetch("https://fournisseur.invalid/v1").catch(() => {});
verifier("appel vers une autre origine", await refus, "connect-src");

// The service answers the page across origins, bearer token included (origineService is empty
// when the runner could not start the service).
if (origineService) {
  let sante = "sans réponse";
  for (let essai = 0; essai < 50 && sante === "sans réponse"; essai += 1) {
    sante = await fetch(`${origineService}/api/sante`, { headers: { authorization: "Bearer x" } })
      .then((reponse) => reponse.json())
      .catch(() => new Promise((resoudre) => setTimeout(() => resoudre("sans réponse"), 100)));
  }
  verifier("appel du service", sante, { etat: "ok" });
}

// Only the top frame reaches the host: the page's world holds no message handler, and a subframe
// of the same origin has neither the bridge nor a handler, and its relay events go unanswered.
verifier("gestionnaire hors de la page", window.webkit?.messageHandlers?.korvane, undefined);
const cadre = document.createElement("iframe");
cadre.srcdoc = "<p>cadre</p>";
await new Promise((resoudre) => {
  cadre.addEventListener("load", resoudre, { once: true });
  document.body.append(cadre);
});
const fenetreCadre = cadre.contentWindow;
verifier("origine du cadre", fenetreCadre.origin, "korvane://app");
verifier("pont hors du cadre", fenetreCadre.korvanePont, undefined);
verifier("gestionnaire hors du cadre", fenetreCadre.webkit?.messageHandlers?.korvane, undefined);
const reponsesAuCadre = new Promise((resoudre) => {
  const repondu = () => resoudre("répondu");
  fenetreCadre.document.addEventListener("korvane-reponse", repondu);
  document.addEventListener("korvane-reponse", repondu);
  setTimeout(() => resoudre("sans réponse"), 1000);
});
const detail = JSON.stringify({ id: 1, message: { commande: "jeton_lire", arguments: {} } });
fenetreCadre.document.dispatchEvent(new fenetreCadre.CustomEvent("korvane-commande", { detail }));
verifier("relais depuis le cadre", await reponsesAuCadre, "sans réponse");
cadre.remove();

verifier("effacer un jeton jamais enregistré", await appeler("jeton_effacer"), { valeur: null });
verifier("lire sans jeton", await appeler("jeton_lire"), { valeur: null });
verifier("écrire le jeton", await appeler("jeton_ecrire", { jeton: "jeton-é\"ssai" }), { valeur: null });
verifier("relire le jeton", await appeler("jeton_lire"), { valeur: "jeton-é\"ssai" });
const configuration = JSON.stringify({ fournisseur: "openai", modele: "m", cle: "sk-essai" });
verifier("lire sans configuration", await appeler("ia_lire"), { valeur: null });
verifier("écrire la configuration", await appeler("ia_ecrire", { config: configuration }), { valeur: null });
verifier("relire la configuration", await appeler("ia_lire"), { valeur: configuration });
verifier("effacer la configuration", await appeler("ia_effacer"), { valeur: null });
verifier("configuration effacée", await appeler("ia_lire"), { valeur: null });
verifier("commande inconnue", await appeler("jeton_exporter"), {
  erreur: "commande inconnue : jeton_exporter",
});
verifier("argument manquant", await appeler("jeton_ecrire", {}), {
  erreur: "argument « jeton » manquant ou non textuel",
});
verifier("jeton intact", await appeler("jeton_lire"), { valeur: "jeton-é\"ssai" });

localStorage.setItem("korvane.essai", "conservé");
return echecs;
