// korvane-cli: the core's command-line face.
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "korvane/appel/appel.hpp"
#include "korvane/dqe/lettres.hpp"
#include "korvane/metre/formule.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace {

constexpr std::string_view usage =
    "usage: korvane-cli fonctions\n"
    "       korvane-cli appel FONCTION   (entrée JSON sur l'entrée standard)\n"
    "       korvane-cli formule 'EXPRESSION'\n"
    "       korvane-cli quantites        (arbre de métré JSON sur l'entrée standard)\n"
    "       korvane-cli projet           ({affaire, metre, prix, ressources, parametres,\n"
    "                                     maintenant} JSON sur l'entrée standard)\n"
    "       korvane-cli situations       ({affaire, metre, prix, ressources, parametres,\n"
    "                                     dossier} JSON sur l'entrée standard)\n"
    "       korvane-cli budget           ({affaire, metre, prix, ressources, parametres,\n"
    "                                     couts} JSON sur l'entrée standard)\n"
    "       korvane-cli hausse           ({projets, ressources, parametres, regles} JSON sur\n"
    "                                     l'entrée standard)\n"
    "       korvane-cli lettres N [fr|en]\n";

std::string lireEntreeStandard() {
  return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

// Prints the door's answer; the exit status says whether the call succeeded.
int appel(std::string_view fonction, const std::string& entree) {
  const std::string sortie = korvane::appel::appeler(fonction, entree);
  const bool reussi = sortie.starts_with(R"({"ok":true)");
  (reussi ? std::cout : std::cerr) << sortie << '\n';
  return reussi ? 0 : 1;
}

// Prints the value of a take-off formula, or its French error message.
int formule(std::string_view expression) {
  try {
    std::cout << korvane::metre::evaluerFormule(expression).texte() << '\n';
    return 0;
  } catch (const korvane::valeurs::CalcError& erreur) {
    std::cerr << erreur.what() << '\n';
    return 1;
  }
}

// Prints the result of a door call alone, or the door's whole answer when the call failed.
int resultat(std::string_view fonction, const std::string& entree) {
  constexpr std::string_view reussite = R"({"ok":true,"resultat":)";
  const std::string sortie = korvane::appel::appeler(fonction, entree);
  if (!sortie.starts_with(reussite)) {
    std::cerr << sortie << '\n';
    return 1;
  }
  // The answer is {"ok":true,"resultat":…}: the result is what stands between.
  const auto longueur = sortie.size() - reussite.size() - 1;
  std::cout << std::string_view(sortie).substr(reussite.size(), longueur) << '\n';
  return 0;
}

// Prints a whole number in words, French unless the language says otherwise.
int lettres(std::string_view nombre, std::string_view langue) {
  try {
    const auto valeur = korvane::valeurs::lireNombre(nombre);
    if (!valeur) {
      throw korvane::valeurs::CalcError("Nombre invalide : " + std::string(nombre));
    }
    std::cout << korvane::dqe::montantEnLettres(*valeur, langue) << '\n';
    return 0;
  } catch (const korvane::valeurs::CalcError& erreur) {
    std::cerr << erreur.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view commande = argc > 1 ? argv[1] : "";
  if (commande == "fonctions" && argc == 2) {
    std::cout << korvane::appel::listeFonctions() << '\n';
    return 0;
  }
  if (commande == "appel" && argc == 3) {
    return appel(argv[2], lireEntreeStandard());
  }
  if (commande == "formule" && argc == 3) {
    return formule(argv[2]);
  }
  if (commande == "quantites" && argc == 2) {
    return resultat("calculMetre", lireEntreeStandard());
  }
  if (commande == "projet" && argc == 2) {
    return resultat("calculProjet", lireEntreeStandard());
  }
  if (commande == "situations" && argc == 2) {
    return resultat("calculSituations", lireEntreeStandard());
  }
  if (commande == "budget" && argc == 2) {
    return resultat("calculBudget", lireEntreeStandard());
  }
  if (commande == "hausse" && argc == 2) {
    return resultat("simulerHausse", lireEntreeStandard());
  }
  if (commande == "lettres" && (argc == 3 || argc == 4)) {
    return lettres(argv[2], argc == 4 ? argv[3] : "fr");
  }
  std::cerr << usage;
  return 2;
}
