// korvane-service: the company's remote service.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "options.hpp"
#include "sauvegarde.hpp"
#include "serveur.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    // A first argument of "sauvegarde" makes one copy of the data folder into a file and exits.
    // The server is not started, and the remaining arguments go to lireOptionsSauvegarde.
    if (!arguments.empty() && arguments.front() == "sauvegarde") {
      const auto options = korvane::service::lireOptionsSauvegarde(
          std::vector<std::string>(arguments.begin() + 1, arguments.end()));
      korvane::service::sauvegarder(options.donnees, options.fichier);
      std::cout << "korvane-service : base copiée dans " << options.fichier.string() << '\n';
      return 0;
    }
    return korvane::service::servir(korvane::service::lireOptions(arguments));
  } catch (const std::invalid_argument& e) {
    std::cerr << "korvane-service : " << e.what() << '\n'
              << "usage : korvane-service --listen 127.0.0.1:PORT --data DOSSIER"
                 " [--database postgresql://…] [--interface DOSSIER] [--origine-publique ORIGINE]"
                 " [--origine ORIGINE]…"
                 " [--tls-cert FICHIER --tls-key FICHIER] [--fils N]\n"
                 "        korvane-service sauvegarde --data DOSSIER FICHIER\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "korvane-service : " << e.what() << '\n';
    return 1;
  }
}
