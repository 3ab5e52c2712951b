// korvane-cli: the core's command-line face.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "korvane/appel/appel.hpp"
#include "korvane/appel/sessions.hpp"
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
    "       korvane-cli session          (une ligne : le projet comme pour projet ; puis une\n"
    "                                     fusion JSON (RFC 7396) par ligne ; par ligne, la\n"
    "                                     réponse de projet, ses postes et\n"
    "                                     verifications.parPoste modifiés, sans document)\n"
    "       korvane-cli situations       ({affaire, metre, prix, ressources, parametres,\n"
    "                                     dossier} JSON sur l'entrée standard)\n"
    "       korvane-cli budget           ({affaire, metre, prix, ressources, parametres,\n"
    "                                     couts} JSON sur l'entrée standard)\n"
    "       korvane-cli hausse           ({projets, ressources, parametres, regles} JSON sur\n"
    "                                     l'entrée standard)\n"
    "       korvane-cli lettres N [fr|en]\n"
    "       korvane-cli lire [LECTEUR]   (fichier sur l'entrée standard ; lecteur\n"
    "                                     lireDocument par défaut, detecterFormat, lireXlsx,\n"
    "                                     lireDocx)\n";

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

constexpr std::string_view reussite = R"({"ok":true,"resultat":)";

// The result of a door answer {"ok":true,"resultat":…}: what stands between; none for an error.
std::optional<std::string_view> resultatDe(std::string_view sortie) {
  if (!sortie.starts_with(reussite)) {
    return std::nullopt;
  }
  return sortie.substr(reussite.size(), sortie.size() - reussite.size() - 1);
}

// Prints the result of a door call alone, or the door's whole answer when the call failed.
int resultat(std::string_view fonction, const std::string& entree) {
  const std::string sortie = korvane::appel::appeler(fonction, entree);
  const auto lu = resultatDe(sortie);
  (lu ? std::cout : std::cerr) << lu.value_or(sortie) << '\n';
  return lu ? 0 : 1;
}

// The number in an opening's result {"session":N}.
int numeroSession(std::string_view resultat) {
  int numero = 0;
  const std::string_view chiffres = resultat.substr(resultat.find(':') + 1);
  std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), numero);
  return numero;
}

// A project session on standard input: the project on the first line, then one merge patch per
// line (blank lines skipped). Each patch gets one line: the answer's result, or the door's error
// answer; the status is 1 when the project did not open or a patch failed.
int session() {
  std::string ligne;
  std::getline(std::cin, ligne);
  const std::string ouverture = korvane::appel::ouvrirSession(ligne);
  const auto ouverte = resultatDe(ouverture);
  if (!ouverte) {
    std::cerr << ouverture << '\n';
    return 1;
  }
  const int numero = numeroSession(*ouverte);
  int statut = 0;
  while (std::getline(std::cin, ligne)) {
    if (ligne.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    const std::string sortie = korvane::appel::appliquerSession(numero, ligne);
    const auto lu = resultatDe(sortie);
    statut = lu ? statut : 1;
    std::cout << lu.value_or(sortie) << std::endl;
  }
  korvane::appel::fermerSession(numero);
  return statut;
}

// Reads a file's bytes from standard input with one of the door's readers.
int lire(std::string_view lecteur) {
  const std::string octets = lireEntreeStandard();
  const std::string sortie = korvane::appel::appelerOctets(
      lecteur, {reinterpret_cast<const std::uint8_t*>(octets.data()),  // NOLINT(*-reinterpret-cast)
                octets.size()});
  const auto lu = resultatDe(sortie);
  (lu ? std::cout : std::cerr) << lu.value_or(sortie) << '\n';
  return lu ? 0 : 1;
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
  // C++ streams only: reading the input is buffered rather than a character at a time
  std::ios::sync_with_stdio(false);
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
  if (commande == "session" && argc == 2) {
    return session();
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
  if (commande == "lire" && (argc == 2 || argc == 3)) {
    return lire(argc == 3 ? argv[2] : "lireDocument");
  }
  std::cerr << usage;
  return 2;
}
