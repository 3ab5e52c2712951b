// Prelude of every step: the body of an async function run in the host's page. A step returns the
// list of its failures, empty when everything held.
const echecs = [];
const pont = window.korvanePont;

async function appeler(commande, args = {}) {
  try {
    return { valeur: await pont.postMessage({ commande, arguments: args }) };
  } catch (erreur) {
    return { erreur: String(erreur?.message ?? erreur) };
  }
}

function verifier(nom, obtenu, attendu) {
  if (JSON.stringify(obtenu) !== JSON.stringify(attendu)) {
    echecs.push(`${nom} : obtenu ${JSON.stringify(obtenu)}, attendu ${JSON.stringify(attendu)}`);
  }
}

if (!pont) {
  return ["le pont window.korvanePont est absent"];
}
