// korvane-service: the company's remote service.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "options.hpp"
#include "serveur.hpp"

int main(int argc, char** argv) {
  try {
    const auto options =
        korvane::service::lireOptions(std::vector<std::string>(argv + 1, argv + argc));
    return korvane::service::servir(options);
  } catch (const std::invalid_argument& e) {
    std::cerr << "korvane-service : " << e.what() << '\n'
              << "usage : korvane-service --listen 127.0.0.1:PORT --data DOSSIER"
                 " [--interface DOSSIER]\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "korvane-service : " << e.what() << '\n';
    return 1;
  }
}
