// After a restart: the token and local storage survived; then the user signs out.
verifier("jeton retrouvé", await appeler("jeton_lire"), { valeur: "jeton-é\"ssai" });
verifier("stockage local retrouvé", localStorage.getItem("korvane.essai"), "conservé");
verifier("déconnexion", await appeler("jeton_effacer"), { valeur: null });
verifier("plus de jeton", await appeler("jeton_lire"), { valeur: null });
return echecs;
