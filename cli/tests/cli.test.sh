#!/usr/bin/env bash
# korvane-cli's take-off commands: standard output, standard error and exit status.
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
verifier "commande sans argument" 2 "" "$("$cli" 2>&1)" "$cli" formule

exit $((echecs > 0))
