#include "contexte.hpp"

#include <stdexcept>

#include "politique.hpp"

namespace korvane::hote {
namespace {

// The origin lands in a header: a scheme, a host and maybe a port, nothing that could end a
// directive or add a source.
void verifierOrigine(std::string_view origine) {
  std::string_view reste = origine;
  if (reste.starts_with("https://")) {
    reste.remove_prefix(8);
  } else if (reste.starts_with("http://")) {
    reste.remove_prefix(7);
  } else {
    reste = {};
  }
  const bool valide =
      !reste.empty() && reste.find_first_of("/;,'\"\\ \t\r\n") == std::string_view::npos;
  if (!valide) {
    throw std::invalid_argument("origine du service invalide : « " + std::string(origine) + " »");
  }
}

}  // namespace

ContexteApplication construireContexte(TableContenu table, std::string_view origineService) {
  verifierOrigine(origineService);
  verifierTable(table);
  return {.identite = identite,
          .fenetre = {},
          .politique = politiqueSecurite(origineService),
          .table = table};
}

}  // namespace korvane::hote
