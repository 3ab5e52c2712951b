#!/usr/bin/env bash
# korvane-cli's commands: standard output, standard error and exit status.
# Usage: cli.test.sh PATH_TO_KORVANE_CLI
set -uo pipefail
cli=$1
echecs=0

verifier() {  # name, expected status, expected stdout, expected stderr, command...
  local nom=$1 statut=$2 sortie=$3 erreur=$4
  shift 4
  local obtenue obtenueErreur etat fichierErreur
  fichierErreur=$(mktemp)
  obtenue=$("$@" 2>"$fichierErreur")
  etat=$?
  obtenueErreur=$(<"$fichierErreur")
  rm -f "$fichierErreur"
  if [[ $etat != "$statut" || $obtenue != "$sortie" || $obtenueErreur != "$erreur" ]]; then
    echo "ÉCHEC $nom : statut $etat, sortie «$obtenue», erreur «$obtenueErreur»"
    echecs=$((echecs + 1))
  fi
}

arbre='{"noeuds":{"p":{"type":"poste","unite":"m²"},"g":{"type":"ligne","longueur":"2","largeur":"1,5"}},"enfants":{"racine":["p"],"p":["g"]}}'
resultat='{"lignes":{"g":{"ok":true,"quantite":"3"}},"pointsAVerifier":[],"postes":{"p":{"lignesEnErreur":0,"origine":"calculee","quantite":"3"}},"unitesRecentes":["m²"]}'

verifier "formule" 0 "43.12" "" "$cli" formule '2*(3,50+4,20)*2,80'
verifier "formule en erreur" 1 "" "Division par zéro" "$cli" formule '4/0'
verifier "formule vide" 1 "" "Formule vide" "$cli" formule ''
verifier "quantités" 0 "$resultat" "" bash -c '"$0" quantites <<<"$1"' "$cli" "$arbre"
verifier "arbre mal formé" 1 "" \
  '{"erreur":{"champ":"enfants","code":"entree_invalide","message":"champ manquant"},"ok":false}' \
  bash -c '"$0" quantites <<<"$1"' "$cli" '{"noeuds":{}}'
# A project's records, less the closing brace so that each command adds its own field.
projet='{"affaire":{"id":"A","statut":"execution"},"metre":{"noeuds":{"p":{"type":"poste","quantiteSaisie":"4"}},"enfants":{"racine":["p"]}},"prix":{"postes":{"p":{"source":"direct","debourse":"100"}}},"ressources":{},"parametres":{"k":{"fraisChantier":"0","fraisGeneraux":"0","aleas":"0","benefice":"0"},"tva":"0"}'
claim='"dossier":{"situations":[{"id":"s","numero":1,"cumuls":{"p":{"mode":"quantite","valeur":"1"}}}]}}'
situations='{"decimales":0,"erreur":null,"marche":"400","montantAvance":"0","situations":[{"baseTva":"100","coefficient":"1","etatRevision":"manuel","id":"s","montantCumul":"100","montantPeriode":"100","montantPrecedent":"0","netAPayer":"95","numero":1,"plafonnee":false,"postes":{"p":{"alertes":[],"cumul":"1","montantCumul":"100","montantPeriode":"100","periode":"1","precedent":"0"}},"remboursementAvance":"0","retenue":"5","revision":"0","tva":"0"}],"tauxTva":"0"}'
budget='{"budget":[],"decimales":0,"devise":"XOF","groupes":[{"budget":"0","ecart":"30","lot":"racine","reel":"30"}],"lignes":[{"budget":"0","categorie":"materiau","consomme":null,"ecart":"30","lot":"racine","reel":"30"}],"lots":[],"marche":"400","totaux":{"budget":"0","depassement":"30","margePrevue":"400","margeProjetee":"370","projete":"30","reel":"30"}}'
simulation='{"projets":[{"affaire":{"id":"A","statut":"brouillon"},"metre":{"noeuds":{"p":{"type":"poste","quantiteSaisie":"4"}},"enfants":{"racine":["p"]}},"prix":null}],"ressources":{},"parametres":{},"regles":[]}'
hausse='[{"affaireId":"A","decimales":0,"devise":"XOF","ecart":"0","groupe":"etude","margePerdue":null,"postesNonDetailles":1,"surcout":"0","totalApres":"0","totalHt":"0"}]'

verifier "situations" 0 "$situations" "" bash -c '"$0" situations <<<"$1"' "$cli" "$projet,$claim"
verifier "budget" 0 "$budget" "" bash -c '"$0" budget <<<"$1"' "$cli" \
  "$projet,"'"couts":[{"lotId":"racine","categorie":"materiau","montant":"30"}]}'
verifier "hausse" 0 "$hausse" "" bash -c '"$0" hausse <<<"$1"' "$cli" "$simulation"
verifier "hausse sans règles" 1 "" \
  '{"erreur":{"champ":"regles","code":"entree_invalide","message":"champ manquant"},"ok":false}' \
  bash -c '"$0" hausse <<<"$1"' "$cli" '{"projets":[]}'
# A session: the project, then patches; one line per patch, a failed one as the door's error.
session="$projet,"'"maintenant":"2025-01-01T00:00:00Z"}
{"prix":{"postes":{"p":{"debourse":"150"}}}}

{"maintenant":"hier"}
{"maintenant":"2025-01-02T00:00:00Z","parametres":{"tva":"18"}}'
# Each answer is projet's for the state reached, less its document, with only what changed in the
# members that grow: the items, the bill's entries, the checks (the item's check stays the same:
# none listed, no list of items with checks, no list of all checks).
poste='{"calcul":{"beneficeNegatif":false,"debourse":"150","k":{"origineBenefice":"entreprise","pourcents":{"aleas":"0","benefice":"0","fraisAdministratifs":"0","fraisChantier":"0","fraisGeneraux":"0"}},"kImpossible":false,"lignesEnErreur":0,"prix":{"denominateur":"1","k":"1","marge":"0","numerateur":"1","pu":"150","puExact":"150"}},"quantite":{"lignesEnErreur":0,"origine":"saisie","quantite":"4"}}'
reponse() {  # the dqe's TVA and TTC, the items changed, the project's TVA, the bill's entries changed
  echo '{"decimales":0,"devise":"XOF","dqe":{"devise":"XOF","dqe":{"montants":'"$4"',"sousTotaux":{},"totalHt":"600",'"$1"'},"postes":1,"pus":'"$5"',"quantites":{}},"etape":{"code":"executer","progression":100,"section":"situations"},"fige":false,"kProjet":{"fraction":{"denominateur":"1","k":"1","marge":"0","numerateur":"1"},"pourcents":{"aleas":"0","benefice":"0","fraisAdministratifs":"0","fraisChantier":"0","fraisGeneraux":"0"}},"moyens":{"debourseProjet":"600","lignes":[],"lignesEnErreur":0,"postesIncomplets":0,"pourcent":"0","total":"0"},"parcours":{"chiffres":1,"etapes":{"chiffrage":true,"coefficients":true,"metre":true,"offre":true},"installationVide":false,"kImpossibles":0,"mesures":1,"postes":1,"prixAnciens":0,"sansPrix":0},"postes":'"$2"',"resume":{"devise":"XOF","incomplets":0,"postes":1,"sansQuantite":0,"totalHt":"600"},"totaux":{"chiffres":1,"debourse":"600","marge":"0","postes":1,"vente":"600"},"tva":"'"$3"'","verifications":{"parPoste":{},"sections":{"prix":1}}}'
}
erreur='{"erreur":{"champ":"maintenant","code":"entree_invalide","message":"date-heure ISO 8601 attendue"},"ok":false}'
reponses="$(reponse '"totalTtc":"600","tva":"0"' '{"p":'"$poste"'}' 0 '{"p":"600"}' '{"p":"150"}')
$erreur
$(reponse '"totalTtc":"708","tva":"108"' '{}' 18 '{}' '{}')"
verifier "session" 1 "$reponses" "" bash -c '"$0" session <<<"$1"' "$cli" "$session"
verifier "session sans projet" 1 "" \
  '{"erreur":{"code":"json_invalide","message":"entrée JSON illisible"},"ok":false}' \
  bash -c '"$0" session <<<"$1"' "$cli" 'pas du JSON'
verifier "commande sans argument" 2 "" "$("$cli" 2>&1)" "$cli" formule

exit $((echecs > 0))
