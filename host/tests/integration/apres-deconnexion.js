// After signing out and restarting: no token.
verifier("aucun jeton", await appeler("jeton_lire"), { valeur: null });
return echecs;
